#include "wel/wel_single_line_edit.h"

#include "wel/common/wel_text.h"
#include "wel/qt/wel_native.h"
#include "wel/qt/wel_selection_reader.h"
#include "wel/qt/wel_toolkit.h"
#include "wel/qt/wel_x11.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QValidator>
// The field's own line layout and scroll position, so that a long line is painted without Qt measuring
// all of it on every paint. Qt 6.4 keeps them in private classes.
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace {

// Whatever reaches the field, typed, pasted or set, keeps only its first line and at most the field's limit
// in UTF-8 bytes, cut between two characters.
class FIRST_LINE_WITHIN_LIMIT : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        // Three bytes at most for each UTF-16 unit: a short text without line breaks needs no look.
        if (input.size() * 3 <= WEL_SINGLE_LINE_EDIT::limit_in_bytes && !input.contains(QLatin1Char('\n')) &&
            !input.contains(QLatin1Char('\r'))) {
            return Acceptable;
        }
        const std::string text = wel_toolkit::from_qt(input);
        const std::size_t kept = wel_text::in_field(text).size();
        if (kept < text.size()) {
            input = wel_toolkit::to_qt(std::string_view(text).substr(0, kept));
            position = std::min(position, int(input.size()));
        }
        return Acceptable;
    }
};

// How long the field waits for another program to hand over what is pasted. The window does nothing else
// meanwhile, as with every toolkit on X11, so an owner that stalls or trickles is given up after that.
constexpr std::chrono::milliseconds paste_patience{3000};

bool owns(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
}

const char* selection_name(QClipboard::Mode mode) {
    return mode == QClipboard::Clipboard ? "CLIPBOARD" : "PRIMARY";
}

// Whether what is offered comes from another program on the X server, which the layer reads itself.
bool offered_by_another_x_client(QClipboard::Mode mode) {
    return wel_x11::connection() != nullptr && !owns(mode);
}

// A NUL character ends a pasted or dropped text.
QString up_to_nul(const QString& text) {
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.left(end);
}

// The start of what another program on the X server offers in a selection, read by the layer itself: Qt
// believes the size an incremental transfer names, reads all of a selection however large, and all of it
// within five seconds or nothing, and leaves COMPOUND_TEXT unread.
QString offered_on_x11(const char* selection) {
    WEL_SELECTION_READER reader(wel_x11::display_name());
    const auto offered = reader.read(selection, WEL_SINGLE_LINE_EDIT::limit_in_bytes, paste_patience);
    if (!offered) {
        return {};
    }
    const std::string& bytes = offered->bytes;
    switch (offered->encoding) {
    case WEL_SELECTION_READER::ENCODING::utf8:
        return up_to_nul(wel_toolkit::to_qt(bytes));
    case WEL_SELECTION_READER::ENCODING::latin1:
        return up_to_nul(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())));
    case WEL_SELECTION_READER::ENCODING::compound_text:
        return wel_toolkit::to_qt(wel_x11::compound_text_to_utf8(bytes));
    }
    return {};
}

// What is offered to paste, as text: from another program on X11 as read above, otherwise (the program's
// own selection, or another window system) from Qt.
QString pasted(QClipboard::Mode mode) {
    if (offered_by_another_x_client(mode)) {
        return offered_on_x11(selection_name(mode));
    }
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode);
    return offered != nullptr && offered->hasText() ? up_to_nul(offered->text()) : QString();
}

// Whether anything is offered to paste, without reading it.
bool paste_offered(QClipboard::Mode mode) {
    if (offered_by_another_x_client(mode)) {
        return wel_x11::selection_owned(wel_x11::connection(), selection_name(mode));
    }
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode);
    return offered != nullptr && offered->hasText();
}

// The edit field reports every gain and loss of focus as a command, as it does every change of its text.
// Qt holds UTF-16, which has no room for bytes that are no UTF-8; the text the program gave is kept as given,
// such bytes included, for as long as the field shows it unchanged.
class EDIT_FIELD : public QLineEdit {
public:
    EDIT_FIELD() {
        setFocusPolicy(Qt::ClickFocus);
        setValidator(new FIRST_LINE_WITHIN_LIMIT(this));
    }

    void replace(std::string_view text) {
        given_ = wel_text::in_field(text);
        setText(wel_toolkit::to_qt(given_));
        shown_ = this->text();
    }

    std::string current() const {
        const QString shown = text();
        return shown == shown_ ? given_ : wel_toolkit::from_qt(shown);
    }

    std::function<void()> on_focus_change;

protected:
    // Every way of pasting takes what another program offers through pasted(), which reads older
    // encodings Qt leaves unread.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            paste_from(QClipboard::Clipboard);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            paste_from(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }
    // Qt's own menu for a line edit reads all that the clipboard offers merely to decide whether Paste is
    // possible; this one has the same entries and asks only whether anything is offered.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        const bool editable = !isReadOnly();
        const bool selected = hasSelectedText();
        if (editable) {
            add(menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable(),
                [this] { undo(); });
            add(menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable(),
                [this] { redo(); });
            menu.addSeparator();
            add(menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
        }
        add(menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
        if (editable) {
            add(menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste",
                paste_offered(QClipboard::Clipboard), [this] { paste_from(QClipboard::Clipboard); });
            add(menu, QLineEdit::tr("Delete"), QKeySequence::UnknownKey, "edit-delete", selected,
                [this] { del(); });
        }
        menu.addSeparator();
        add(menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll, "select-all",
            !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
        menu.exec(event->globalPos());
    }

    // A drop from another program on X11 is read as a paste is: Qt's own reading would believe what the
    // source announces, and any client can send the messages of a drop. A drop from this program is Qt's.
    void dropEvent(QDropEvent* event) override {
        if (event->source() != nullptr || wel_x11::connection() == nullptr) {
            QLineEdit::dropEvent(event);
            return;
        }
        const QString text = isReadOnly() ? QString() : offered_on_x11("XdndSelection");
        if (text.isEmpty()) {
            event->ignore();
            return;
        }
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        const int start = cursorPosition();
        insert(text);
        setSelection(start, cursorPosition() - start);
        event->acceptProposedAction();
    }

    // Qt measures and draws the whole line on every paint, caret blinks included; with colour emoji that
    // decodes each glyph's picture again, a second for a full field. A long line is painted here from
    // the glyphs that show, with Qt's own layout, scroll rule and caret.
    void paintEvent(QPaintEvent* event) override {
        if (text().size() <= short_line) {
            QLineEdit::paintEvent(event);
            return;
        }
        auto& self = *static_cast<QLineEditPrivate*>(QObjectPrivate::get(this));
        QWidgetLineControl& control = *self.control;
        const QTextLine line = control.textLayout()->lineAt(0);

        QPainter painter(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        const QRect contents =
            style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
        painter.setClipRect(contents);

        const QFontMetrics metrics = fontMetrics();
        const int height = std::max(metrics.height(), int(std::ceil(line.height())));
        self.vscroll = contents.y() + (contents.height() - height + 1) / 2;
        const QRect shown(contents.x() + horizontal_margin, self.vscroll, contents.width() - 2 * horizontal_margin,
                          height);
        scroll_to_caret(self, control, shown.width());
        const QPointF origin = shown.topLeft() - QPoint(self.hscroll, control.ascent() - metrics.ascent());

        // The characters at the two edges, and from there on as long as they show: within a run of one
        // direction the characters between the edges are the ones that show; a run of the other direction
        // at an edge goes on in the other order.
        const auto in_view = [&](int position) {
            const qreal x = line.cursorToX(position);
            return x >= self.hscroll && x <= self.hscroll + shown.width();
        };
        const int left = line.xToCursor(self.hscroll);
        const int right = line.xToCursor(self.hscroll + shown.width());
        int from = std::min(left, right);
        int to = std::max(left, right);
        while (from > 0 && in_view(from - 1)) {
            --from;
        }
        const int last = line.textStart() + line.textLength();
        while (to < last && in_view(to + 1)) {
            ++to;
        }
        from = std::max(0, from - 1);
        const QList<QGlyphRun> glyphs = line.glyphRuns(from, std::min(last, to + 1) - from);
        const auto draw_glyphs = [&] {
            for (const QGlyphRun& run : glyphs) {
                painter.drawGlyphRun(origin, run);
            }
        };
        painter.setPen(palette().color(QPalette::Text));
        draw_glyphs();
        if (control.hasSelectedText()) {
            const qreal start = line.cursorToX(control.selectionStart());
            const qreal end = line.cursorToX(control.selectionEnd());
            const QRectF selected(origin.x() + std::min(start, end), shown.top(), std::abs(end - start), height);
            painter.fillRect(selected, palette().brush(QPalette::Highlight));
            painter.setClipRect(selected.toAlignedRect() & contents);
            painter.setPen(palette().color(QPalette::HighlightedText));
            draw_glyphs();
            painter.setClipRect(contents);
        }
        if (control.composeMode()) {
            const qreal start = line.cursorToX(control.cursor());
            const qreal end = line.cursorToX(control.cursor() + int(control.preeditAreaText().size()));
            const qreal under = origin.y() + line.ascent() + 1;
            painter.setPen(palette().color(QPalette::Text));
            painter.drawLine(QLineF(origin.x() + start, under, origin.x() + end, under));
        }
        if (self.cursorVisible && !isReadOnly()) {
            control.setCursorWidth(style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
            control.draw(&painter, origin.toPoint(), event->rect(), QWidgetLineControl::DrawCursor);
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        on_focus_change();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        on_focus_change();
    }

private:
    static constexpr qsizetype short_line = 256;
    static constexpr int horizontal_margin = 2;

    // Qt's rule: the caret stays in view, and a line that fits shows from its start.
    void scroll_to_caret(QLineEditPrivate& self, const QWidgetLineControl& control, int width) const {
        const int caret = int(std::lround(control.cursorToX()));
        const int used = int(std::lround(control.naturalTextWidth())) + 1;
        if (used <= width) {
            self.hscroll = control.layoutDirection() == Qt::RightToLeft ? used - width + 1 : 0;
        } else if (caret - self.hscroll >= width) {
            self.hscroll = caret - width + 1;
        } else if (caret - self.hscroll < 0 && self.hscroll < used) {
            self.hscroll = caret;
        } else if (used - self.hscroll < width) {
            self.hscroll = used - width + 1;
        } else {
            self.hscroll = std::max(0, self.hscroll);
        }
    }

    template <class DO>
    void add(QMenu& menu, const QString& text, QKeySequence::StandardKey key, const char* name, bool enabled,
             DO&& action) {
        QString shown = text;
        if (key != QKeySequence::UnknownKey && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
            shown += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* entry = menu.addAction(shown);
        entry->setObjectName(QLatin1String(name));
        if (const QIcon icon = QIcon::fromTheme(QLatin1String(name)); !icon.isNull()) {
            entry->setIcon(icon);
        }
        entry->setEnabled(enabled);
        QObject::connect(entry, &QAction::triggered, this, std::forward<DO>(action));
    }

    void paste_from(QClipboard::Mode mode) {
        if (!isReadOnly()) {
            insert(pasted(mode));
        }
    }

    std::string given_;
    QString shown_;
};

EDIT_FIELD& field(WEL_CONTROL& control) {
    return static_cast<EDIT_FIELD&>(*control.native().widget);
}

const EDIT_FIELD& field(const WEL_CONTROL& control) {
    return static_cast<const EDIT_FIELD&>(*control.native().widget);
}

} // namespace

WEL_SINGLE_LINE_EDIT::WEL_SINGLE_LINE_EDIT(WEL_FRAME_WINDOW& parent, std::string_view text, int x, int y,
                                           int width, int height, int)
    : WEL_CONTROL(parent, native_control<EDIT_FIELD>(parent, x, y, width, height)) {
    EDIT_FIELD& edit = field(*this);
    edit.replace(text);
    edit.setCursorPosition(0);
    edit.on_focus_change = [this] { notify(); };
    QObject::connect(&edit, &QLineEdit::textChanged, [this] { notify(); });
}

std::string WEL_SINGLE_LINE_EDIT::text() const {
    return field(*this).current();
}

void WEL_SINGLE_LINE_EDIT::set_text(std::string_view text) {
    {
        const QSignalBlocker quiet(field(*this));
        field(*this).replace(text);
    }
    notify();
}
