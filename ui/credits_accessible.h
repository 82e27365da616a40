// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QUrl>

#include <memory>

class QTextBrowser;

namespace tavrel {

// The credits panel as assistive technology meets it: its name carries the
// text it shows ("关于：Tavrel 1.2 …"), and each link of the text is a child
// of role link, with its address as description, a Press that follows it and
// the focus while the keyboard rests on it, so that a screen reader speaks
// the link when Tab lands on it.
class CreditsAccessible : public QAccessibleWidget {
public:
    explicit CreditsAccessible(QTextBrowser* credits);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // A link of the text: the characters from start to end, and where it leads.
    struct Link {
        int start = 0;
        int end = 0;
        QString text;
        QUrl address;
    };
    static QList<Link> Links(const QTextBrowser* credits);
    // The link that the keyboard rests on, or -1.
    static int FocusedLink(const QTextBrowser* credits);

private:
    QTextBrowser* credits() const;

    // The links' interfaces, made on first use and dropped with the panel.
    std::shared_ptr<QList<QAccessible::Id>> m_linkIds;
};

} // namespace tavrel
