#include "wel/wel_static.h"

#include "wel/qt/wel_native.h"

#include <QLabel>

namespace {

// A label shows its text literally, never as markup, and fills its rectangle with the face of controls.
class STATIC_LABEL : public QLabel {
public:
    STATIC_LABEL() {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setAutoFillBackground(true);
    }
};

} // namespace

WEL_STATIC::WEL_STATIC(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y, int width, int height,
                       int)
    : WEL_CONTROL(parent, native_control<STATIC_LABEL>(parent, x, y, width, height), text) {}
