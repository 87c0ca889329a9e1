#pragma once

// Which of the layer's widgets answer screen readers through an interface of their own: those Qt cannot
// read by itself, since they draw what they show (the frame's client area, the list box). Every other
// widget is left to Qt. Only the layer includes this.

#include <QAccessibleInterface>

namespace wel_accessible {

// Installed as an accessibility factory once the application object exists, so that it is asked before
// Qt's own.
QAccessibleInterface* interface_for(const QString& class_name, QObject* object);

} // namespace wel_accessible
