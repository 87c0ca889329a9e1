#pragma once

#include <QObject>
#include <QTimer>

// Stops the text caret blinking after a while without input, as desktops do (GNOME after 10 s): a field
// left with the focus then wakes the program no more. The next key, click or input-method event makes it
// blink again. What blinks and how is Qt's; this only says when.
class WEL_CARET_REST : public QObject {
public:
    explicit WEL_CARET_REST(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();

    QTimer timer_;
    int flash_time_ = 0;
    bool resting_ = false;
};
