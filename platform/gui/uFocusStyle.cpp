#include "uFocusStyle.h"

#include "uAccessKeys.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class TFocusStyle : public QProxyStyle {
public:
    TFocusStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && widget && ShowsFocus(option))
            DrawFocusFrame(*painter, option->rect.adjusted(3, 3, -3, -3), widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar && widget && ShowsFocus(option))
            DrawFocusFrame(*painter, option->rect, widget);
    }

private:
    // As the style itself: the focus shows once the keyboard has moved it in the window.
    static bool ShowsFocus(const QStyleOption* option) {
        return (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    }
};

} // namespace

QStyle* NewProgramStyle() {
    return new TFocusStyle;
}
