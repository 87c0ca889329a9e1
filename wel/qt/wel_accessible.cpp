#include "wel/qt/wel_accessible.h"

#include "wel/qt/wel_frame_accessible.h"
#include "wel/qt/wel_frame_widget.h"
#include "wel/qt/wel_list_accessible.h"
#include "wel/qt/wel_list_widget.h"

namespace wel_accessible {

// Qt asks once for each class the object derives from, most derived first; our widgets declare no class
// of their own to Qt, so they are told apart by their C++ type.
QAccessibleInterface* interface_for(const QString&, QObject* object) {
    if (auto* frame = dynamic_cast<WEL_FRAME_WIDGET*>(object)) {
        return new WEL_FRAME_ACCESSIBLE(*frame);
    }
    if (auto* list = dynamic_cast<WEL_LIST_WIDGET*>(object)) {
        return new WEL_LIST_ACCESSIBLE(*list);
    }
    return nullptr;
}

} // namespace wel_accessible
