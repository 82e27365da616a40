// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits_accessible.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

namespace tavrel {
namespace {

// One link of the credits. It has no object of its own: it is a stretch of
// the panel's text, found again by its place among the panel's links.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The index is the link's position in Links(), which is rebuilt from the document on every
    // call. The interface therefore speaks for whichever link holds that position now.
    LinkAccessible(QTextBrowser* credits, int index) : m_credits(credits), m_index(index) {}

    bool isValid() const override {
        // Valid while the panel exists and still has more than m_index links. text, rect, state
        // and doAction check this before reading Links().at(m_index).
        return !m_credits.isNull() && m_index < CreditsAccessible::Links(m_credits).size();
    }
    // No QObject backs a link, so Qt cannot reach it from an object; it is reached only through
    // the panel's child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_credits.isNull() ? nullptr : m_credits->window()->windowHandle();
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_credits.data());
    }
    // A link is a leaf: it has no children and no hit test below it.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        const CreditsAccessible::Link link = CreditsAccessible::Links(m_credits).at(m_index);
        switch (t) {
        case QAccessible::Name:
            return link.text;
        case QAccessible::Description:
            return link.address.toString();
        case QAccessible::Accelerator:
            // Return is reported here so that it matches the key binding given for Press.
            return QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid() || !m_credits->isVisible()) {
            return {};
        }
        const CreditsAccessible::Link link = CreditsAccessible::Links(m_credits).at(m_index);
        QTextCursor cursor(m_credits->document());
        // Cursor rectangles are in viewport coordinates, hence the mapping through the viewport.
        // The result is the box around the caret at the link's start and at its end; for a link
        // wrapped onto two lines that box spans both lines.
        cursor.setPosition(link.start);
        QRect place = m_credits->cursorRect(cursor);
        cursor.setPosition(link.end);
        place = place.united(m_credits->cursorRect(cursor));
        return {m_credits->viewport()->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        // A default state, marked invisible when the link is gone or the panel is hidden.
        QAccessible::State s;
        if (!isValid() || !m_credits->isVisible()) {
            s.invisible = true;
            return s;
        }
        s.focusable = true;
        s.linked = true;
        // The link is focused only when the panel's selection covers exactly this link's
        // characters.
        s.focused = CreditsAccessible::FocusedLink(m_credits) == m_index;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The action interface is the only extra interface offered; any other type gives null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !isValid()) {
            return;
        }
        // Followed as a click on it is, and only after the screen reader's
        // call has been answered.
        const QUrl address = CreditsAccessible::Links(m_credits).at(m_index).address;
        // The address is copied now, so a text change before the timer fires does not alter which
        // address is emitted. The panel is the context object, so nothing is emitted if the panel
        // is destroyed first.
        QTimer::singleShot(0, m_credits.data(), [credits = m_credits, address] {
            emit credits->anchorClicked(address);
        });
    }
    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName != pressAction()) {
            return {};
        }
        return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
    }

private:
    // Held as a QPointer because the interface is registered with Qt and can outlive the panel
    // until it is deleted.
    QPointer<QTextBrowser> m_credits;
    int m_index;
};

// Tells assistive technology where the focus is when Tab moves it onto a
// link or back off it inside the panel (the panel keeps the keyboard focus
// and raises no signal for it), and that the panel's name changed with its
// text.
class CreditsFollower : public QObject {
public:
    // CreditsAccessible looks for this object name among the panel's direct children, so a panel
    // gets only one follower however many interfaces are made for it.
    static constexpr const char* kName = "CreditsFollower";

    // Parented to the panel, so the follower is deleted with it. The filter sees the panel's
    // events before the panel does.
    explicit CreditsFollower(QTextBrowser* credits) : QObject(credits), m_credits(credits) {
        setObjectName(QLatin1String(kName));
        credits->installEventFilter(this);
        connect(credits, &QTextBrowser::textChanged, this, [credits] {
            // The panel's Name includes its shown text (see CreditsAccessible::text), so every
            // text change is reported as a name change.
            if (QAccessible::isActive()) {
                QAccessibleEvent renamed(credits, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_credits && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Only Tab and Backtab are followed. The announcement is deferred because the panel
            // moves its selection only when it handles the key after this filter.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // Once the panel has moved its keyboard mark.
                QTimer::singleShot(0, this, [this] { Announce(); });
            }
        } else if (watched == m_credits && event->type() == QEvent::FocusOut) {
            // Forgetting the last link on focus-out makes the next Tab back into the panel
            // announce its link, even if it is the same one.
            m_lastLink = -1;
        }
        // The event is never consumed, so the panel still handles every key and focus change
        // itself.
        return false;
    }

private:
    void Announce() {
        // By the time the timer fires, Tab may have moved the focus out of the panel.
        if (!m_credits->hasFocus()) {
            m_lastLink = -1;
            return;
        }
        const int link = CreditsAccessible::FocusedLink(m_credits);
        // Announced only on a change. For example, Tab from link 0 to link 1 sends Focus with
        // child 1. Leaving the links for the panel itself gives -1, which names the panel.
        if (link != m_lastLink && QAccessible::isActive()) {
            QAccessibleEvent focus(m_credits, QAccessible::Focus);
            focus.setChild(link);
            QAccessible::updateAccessibility(&focus);
        }
        m_lastLink = link;
    }

    QTextBrowser* m_credits;
    // -1 means no link has been announced since the panel last gained focus.
    int m_lastLink = -1;
};

} // namespace

// The id list sits behind a shared_ptr so the destroyed handler below can keep it alive after this
// interface is gone.
CreditsAccessible::CreditsAccessible(QTextBrowser* credits)
    : QAccessibleWidget(credits, QAccessible::StaticText),
      m_linkIds(std::make_shared<QList<QAccessible::Id>>()) {
    // Owned by the panel; made once, with the panel's first interface.
    if (credits->findChild<QObject*>(QLatin1String(CreditsFollower::kName),
                                     Qt::FindDirectChildrenOnly) == nullptr) {
        // The follower is parented to the panel, so it is deleted with the panel.
        new CreditsFollower(credits);
    }
    // When the panel dies, every link interface made so far is unregistered and deleted. The
    // lambda holds its own share of the list, so this works even if this interface was deleted
    // first.
    QObject::connect(credits, &QObject::destroyed, [ids = m_linkIds] {
        for (const QAccessible::Id id : *ids) {
            QAccessible::deleteAccessibleInterface(id);
        }
        ids->clear();
    });
}

QTextBrowser* CreditsAccessible::credits() const {
    return static_cast<QTextBrowser*>(widget());
}

QList<CreditsAccessible::Link> CreditsAccessible::Links(const QTextBrowser* credits) {
    QList<Link> links;
    for (QTextBlock block = credits->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Fragments that are not anchors, or whose href is empty, are skipped.
            if (!fragment.isValid() || !format.isAnchor() || format.anchorHref().isEmpty()) {
                continue;
            }
            const QUrl address(format.anchorHref());
            // Touching fragments with the same address are merged into one link. For example, a
            // link split by a bold part into fragments 10–14 and 14–20 becomes one link from 10 to
            // 20.
            if (!links.isEmpty() && links.last().end == fragment.position() &&
                links.last().address == address) {
                links.last().end += fragment.length();
                links.last().text += fragment.text();
            } else {
                links.append({fragment.position(), fragment.position() + fragment.length(),
                              fragment.text(), address});
            }
        }
    }
    return links;
}

int CreditsAccessible::FocusedLink(const QTextBrowser* credits) {
    // Tab inside the panel selects the link it lands on.
    const QTextCursor cursor = credits->textCursor();
    // -1 when the panel lacks the keyboard focus or nothing is selected.
    if (!credits->hasFocus() || !cursor.hasSelection()) {
        return -1;
    }
    const QList<Link> links = Links(credits);
    for (int i = 0; i < links.size(); ++i) {
        // Only an exact match counts, so a mouse selection over part of a link gives -1.
        if (cursor.selectionStart() == links[i].start && cursor.selectionEnd() == links[i].end) {
            return i;
        }
    }
    return -1;
}

QString CreditsAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name) {
        // simplified() turns line breaks and runs of spaces into single spaces, so the name reads
        // as one line. The text follows the widget's accessible name after a colon, or stands
        // alone when there is no accessible name.
        QString shown = credits()->document()->toPlainText().simplified();
        if (!shown.isEmpty()) {
            text = text.isEmpty() ? shown : text + QStringLiteral("：") + shown;
        }
    }
    return text;
}

QAccessible::State CreditsAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    // While a link holds the keyboard, the link has the focus, not the panel.
    if (FocusedLink(credits()) >= 0) {
        s.focused = false;
    }
    return s;
}

int CreditsAccessible::childCount() const {
    // Links are recounted from the document on each call, so the count follows the current text.
    return static_cast<int>(Links(credits()).size());
}

QAccessibleInterface* CreditsAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Slots are padded with 0, meaning no interface has been made yet for that link.
    while (m_linkIds->size() <= index) {
        m_linkIds->append(0);
    }
    QAccessible::Id& id = (*m_linkIds)[index];
    // An interface still registered under the id is reused. An empty slot, or an id whose
    // interface Qt has since deleted, gets a new one registered in its place.
    QAccessibleInterface* link = id != 0 ? QAccessible::accessibleInterface(id) : nullptr;
    if (link == nullptr) {
        link = new LinkAccessible(credits(), index);
        id = QAccessible::registerAccessibleInterface(link);
    }
    return link;
}

int CreditsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only interfaces already made through child() are searched; any other interface gives -1.
    for (int i = 0; i < m_linkIds->size(); ++i) {
        if (QAccessible::accessibleInterface(m_linkIds->at(i)) == child) {
            return i;
        }
    }
    return -1;
}

QAccessibleInterface* CreditsAccessible::childAt(int x, int y) const {
    // rect() is in screen coordinates, so x and y are compared as given. Each probe goes through
    // child(), which makes interfaces for the links it passes.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* link = child(i);
        if (link != nullptr && link->rect().contains(x, y)) {
            return link;
        }
    }
    return nullptr;
}

QAccessibleInterface* CreditsAccessible::focusChild() const {
    // Returns the link holding the keyboard, else the panel itself if it has focus, else null. The
    // const_cast is needed because a const method must return a non-const pointer to this.
    const int link = FocusedLink(credits());
    if (link >= 0) {
        return child(link);
    }
    return credits()->hasFocus() ? const_cast<CreditsAccessible*>(this) : nullptr;
}

} // namespace tavrel
