// The toolkit's floor: the program's window built the plain Qt way, with stock widgets at the same places,
// the desktop's font, the same background, and the status panel painted over the window's own background.
// Whatever the program costs beyond this is its own. Qt opens the display itself, in the person's locale,
// with the desktop's input method and, where a session bus announces it, accessibility, as for any Qt
// program.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>

#include <initializer_list>

namespace {

class PANEL_WINDOW : public QWidget {
public:
    PANEL_WINDOW() { setWindowTitle(QStringLiteral("Bare Qt window")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(200, 200, 200));
        painter.fillRect(QRect(290, 15, 120, 95), Qt::black);
        painter.fillRect(QRect(291, 16, 118, 93), Qt::white);
        painter.drawText(QPoint(315, 22 + painter.fontMetrics().ascent()), QStringLiteral("Plaudertor"));
    }
};

template <class WIDGET>
WIDGET* place(QWidget& window, int x, int y, int w, int h) {
    auto* widget = new WIDGET(&window);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PANEL_WINDOW window;
    window.resize(705, 420);
    for (const auto& [x, text] :
         {std::pair{480, "Mit dem Chat können nun alle Kollegen gleichzeitig miteinander kommunizieren."},
          std::pair{30, "1. Anmelden-Knopf drücken 2. Nachrichten schreiben  3. Senden-Knopf drücken   4. "
                        "Nachrichten lesen"}}) {
        auto* label = place<QLabel>(window, x, 30, 180, 70);
        label->setText(QString::fromUtf8(text));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
    }
    for (int x : {30, 260, 490}) {
        place<QListView>(window, x, 270, 180, 100)->setModel(new QStringListModel(&window));
    }
    const char* const groups[] = {"Kollege 1", "Kollege 2", "Kollege 3"};
    for (int i = 0; i < 3; ++i) {
        place<QGroupBox>(window, 10 + 230 * i, 150, 220, 235)->setTitle(QString::fromUtf8(groups[i]));
    }
    for (int x : {30, 260, 490}) {
        place<QPushButton>(window, x, 180, 80, 20)->setText(QStringLiteral("Anmelden"));
    }
    for (int x : {130, 360, 590}) {
        place<QPushButton>(window, x, 180, 80, 20)->setText(QStringLiteral("Abmelden"));
    }
    const char* const edits[] = {"hier schreiben", "...", "..."};
    for (int i = 0; i < 3; ++i) {
        place<QLineEdit>(window, 30 + 230 * i, 210, 180, 25)->setText(QString::fromUtf8(edits[i]));
    }
    const char* const sends[] = {"Senden", "Senden", "senden"};
    const int send_x[] = {90, 320, 540};
    for (int i = 0; i < 3; ++i) {
        place<QPushButton>(window, send_x[i], 240, 55, 20)->setText(QString::fromUtf8(sends[i]));
    }
    window.show();
    return QApplication::exec();
}
