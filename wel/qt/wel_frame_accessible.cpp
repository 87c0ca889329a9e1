/*
 * Presents the frame's controls and the texts drawn on it as one list of children, controls first.
 * The texts are held as identifiers in Qt's accessibility cache, registered and deleted here.
 * After drawing, texts_drawn has the identifiers matched against the widget's current record:
 * unchanged texts keep theirs, and the differences are announced.
 */
#include "wel/qt/wel_frame_accessible.h"

#include "wel/qt/wel_drawn_text_accessible.h"
#include "wel/qt/wel_frame_widget.h"

#include <algorithm>

namespace {

// The cast checks nothing, so the identifier must be one registered here for a drawn text and not
// yet deleted.
WEL_DRAWN_TEXT_ACCESSIBLE* drawn_text(QAccessible::Id id) {
    return static_cast<WEL_DRAWN_TEXT_ACCESSIBLE*>(QAccessible::accessibleInterface(id));
}

} // namespace

WEL_FRAME_ACCESSIBLE::WEL_FRAME_ACCESSIBLE(WEL_FRAME_WIDGET& frame)
    : QAccessibleWidget(&frame, QAccessible::Window), frame_(frame) {
    for (const WEL_FRAME_WIDGET::DRAWN_TEXT& drawn : frame_.drawn_texts()) {
        texts_.push_back(QAccessible::registerAccessibleInterface(
            new WEL_DRAWN_TEXT_ACCESSIBLE(frame_, drawn.place, drawn.text)));
    }
}

// Runs when the frame widget is being destroyed, or when the cache goes at the end of the process: the
// widget may be half gone, so only the cache is touched.
WEL_FRAME_ACCESSIBLE::~WEL_FRAME_ACCESSIBLE() {
    for (const QAccessible::Id id : texts_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void WEL_FRAME_ACCESSIBLE::texts_drawn(WEL_FRAME_WIDGET& frame) {
    if (!QAccessible::isActive()) {
        return;
    }
    // If this query has just made the interface, its constructor has registered the current texts
    // and the update finds nothing to change.
    if (auto* self = dynamic_cast<WEL_FRAME_ACCESSIBLE*>(QAccessible::queryAccessibleInterface(&frame))) {
        self->update_texts();
    }
}

void WEL_FRAME_ACCESSIBLE::update_texts() {
    const std::vector<WEL_FRAME_WIDGET::DRAWN_TEXT>& now = frame_.drawn_texts();
    // Zero marks a text that no existing interface has claimed yet.
    std::vector<QAccessible::Id> kept(now.size(), 0);
    std::vector<QAccessible::Id> gone;
    for (const QAccessible::Id id : texts_) {
        const WEL_DRAWN_TEXT_ACCESSIBLE& old = *drawn_text(id);
        const auto same = [&](const WEL_FRAME_WIDGET::DRAWN_TEXT& drawn) {
            return drawn.place == old.place() && drawn.text == old.drawn();
        };
        std::size_t index = 0;
        // A claimed entry is passed over, so equal texts at one place each get their own
        // interface. With A, B registered and B, B, C drawn now, A goes, B keeps the first entry,
        // and the second B and C are created.
        while (index < now.size() && (kept[index] != 0 || !same(now[index]))) {
            ++index;
        }
        if (index < now.size()) {
            kept[index] = id;
        } else {
            gone.push_back(id);
        }
    }
    // Gone texts are told while they are still children, so that the bridge finds their parent.
    for (const QAccessible::Id id : gone) {
        QAccessibleEvent destroyed(drawn_text(id), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&destroyed);
    }
    std::vector<QAccessible::Id> created;
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (kept[index] == 0) {
            kept[index] = QAccessible::registerAccessibleInterface(
                new WEL_DRAWN_TEXT_ACCESSIBLE(frame_, now[index].place, now[index].text));
            created.push_back(kept[index]);
        }
    }
    texts_ = std::move(kept);
    // Deleted only after texts_ has been replaced, so that child() and indexOfChild() no longer
    // look these identifiers up.
    for (const QAccessible::Id id : gone) {
        QAccessible::deleteAccessibleInterface(id);
    }
    // Announced last, when the new texts can already be found as children.
    for (const QAccessible::Id id : created) {
        QAccessibleEvent event(drawn_text(id), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&event);
    }
}

int WEL_FRAME_ACCESSIBLE::childCount() const {
    return QAccessibleWidget::childCount() + int(texts_.size());
}

QAccessibleInterface* WEL_FRAME_ACCESSIBLE::child(int index) const {
    const int controls = QAccessibleWidget::childCount();
    if (index < controls) {
        return QAccessibleWidget::child(index);
    }
    // With 3 controls and 2 texts, indexes 3 and 4 give texts 0 and 1, and 5 gives null.
    const auto text = std::size_t(index - controls);
    return text < texts_.size() ? QAccessible::accessibleInterface(texts_[text]) : nullptr;
}

int WEL_FRAME_ACCESSIBLE::indexOfChild(const QAccessibleInterface* child) const {
    const auto text = std::find_if(texts_.begin(), texts_.end(), [child](QAccessible::Id id) {
        return QAccessible::accessibleInterface(id) == child;
    });
    if (text != texts_.end()) {
        // Must mirror the order in child(), with the controls counted first.
        return QAccessibleWidget::childCount() + int(text - texts_.begin());
    }
    return QAccessibleWidget::indexOfChild(child);
}
