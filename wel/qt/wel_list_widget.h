#pragma once

#include "wel/qt/wel_line_store.h"

#include <QAbstractScrollArea>

#include <functional>
#include <string_view>

// The toolkit widget behind a list box: lines in arrival order, drawn literally, one of them selectable and
// copied with the desktop's copy key, a vertical scroll bar only while the lines overflow. Lines are kept in a
// WEL_LINE_STORE and every line has the same height, so adding a line and scrolling to it cost the same however
// many lines there are, and only what shows of a line is ever laid out. It reports selection, double click
// and focus changes through `on_command`; what they mean is the caller's business.
class WEL_LIST_WIDGET : public QAbstractScrollArea {
public:
    WEL_LIST_WIDGET();

    // Trims the height to a whole number of lines, as the window system does with a list box.
    void trim_height();

    void add_line(std::string_view line);
    int count() const { return int(lines_.count()); }
    std::string_view line(int index) const;

    int top() const { return top_; }
    void set_top(int index);

    int selected() const { return selected_; }
    void select(int index);

    int rows() const { return rows_; }
    int line_height() const { return line_height_; }
    bool scrollbar_shown() const;

    std::function<void()> on_command;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int line_at(int y) const;
    void update_scrollbar();
    void update_scrollbar_soon();
    void select_and_report(int index);
    void report();

    WEL_LINE_STORE lines_;
    int line_height_ = 1;
    int rows_ = 1;
    int top_ = 0;
    int selected_ = -1;
    bool scrollbar_behind_ = false;
};
