#pragma once

#include <QAccessibleWidget>

#include <vector>

class WEL_FRAME_WIDGET;

// The frame window as screen readers see it: a frame that carries the window's title, with its controls
// as children and, after them, the texts the window drew on its client area itself, as they show now.
// When those texts change, it tells which came and which went; a text only drawn again is the same child.
// What the window draws is the frame widget's record; the controls answer for themselves.
class WEL_FRAME_ACCESSIBLE : public QAccessibleWidget {
public:
    explicit WEL_FRAME_ACCESSIBLE(WEL_FRAME_WIDGET& frame);
    ~WEL_FRAME_ACCESSIBLE() override;
    WEL_FRAME_ACCESSIBLE(const WEL_FRAME_ACCESSIBLE&) = delete;
    WEL_FRAME_ACCESSIBLE& operator=(const WEL_FRAME_ACCESSIBLE&) = delete;

    // Called once the window has drawn: brings the drawn texts up to date while a screen reader listens.
    static void texts_drawn(WEL_FRAME_WIDGET& frame);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    void update_texts();

    WEL_FRAME_WIDGET& frame_;
    // The drawn texts' interfaces, in the order they were drawn; the accessibility cache owns them.
    std::vector<QAccessible::Id> texts_;
};
