// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_skin.h"

#include "color_items.h"
#include "color_menu_style.h"

#include <QIconEngine>
#include <QMenu>
#include <QPainter>

namespace tavrel {
namespace {

// A swatch drawn at paint time as a solid square: sharp at every scale, with
// no pixmap to blur when scaled up.
class SwatchIconEngine : public QIconEngine {
public:
    explicit SwatchIconEngine(QRgb color) : m_color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->fillRect(rect, QColor::fromRgb(m_color));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(QColor::fromRgb(m_color));
        (void)mode;
        (void)state;
        return pixmap;
    }

    QIconEngine* clone() const override { return new SwatchIconEngine(m_color); }

private:
    QRgb m_color;
};

} // namespace

MenuSkin::MenuSkin(QWidget* parent) : QWidget(parent), m_style(std::make_unique<ColorMenuStyle>()) {
    hide();
}

MenuSkin::~MenuSkin() = default;

QIcon MenuSkin::Swatch(int position) {
    if (position < 1 || position > kColorItemCount) {
        return {};
    }
    const design::ColourItem& item = design::kColourItems[static_cast<std::size_t>(position - 1)];
    return item.hasSwatch ? QIcon(new SwatchIconEngine(ToQRgb(item.swatch))) : QIcon();
}

void MenuSkin::Apply(QMenu* popup) const {
    popup->setStyle(m_style.get());
}

} // namespace tavrel
