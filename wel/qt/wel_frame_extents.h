#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;
class QWidget;

// What the window manager says about the frame it puts around a window, so that the window's outer size can
// be the one the program asked for. Asked before the window is first shown, so that it opens at its final
// size; a window manager that answers late is still heard, once. Nothing another client wrote is trusted for
// its type, format, length or size.
class WEL_FRAME_EXTENTS : public QAbstractNativeEventFilter {
public:
    // `fit` is called with the frame's widths in the window's logical pixels when they come after ask().
    WEL_FRAME_EXTENTS(QWidget& window, std::function<void(const QMargins&)> fit);
    WEL_FRAME_EXTENTS(const WEL_FRAME_EXTENTS&) = delete;
    WEL_FRAME_EXTENTS& operator=(const WEL_FRAME_EXTENTS&) = delete;
    ~WEL_FRAME_EXTENTS() override;

    // Asks, on X11 and where a window manager runs that answers such questions, and waits a short while
    // for the answer: the frame's widths, or nothing if none came in time.
    std::optional<QMargins> ask();

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::optional<QMargins> read(std::uint32_t window) const;

    QWidget& window_;
    std::function<void(const QMargins&)> fit_;
    std::uint32_t extents_atom_ = 0;
    // While ask() waits: the window the window manager is asked about.
    std::uint32_t probe_ = 0;
    bool awaiting_ = false;
    std::optional<QMargins> answer_;
    QEventLoop* waiting_ = nullptr;
};
