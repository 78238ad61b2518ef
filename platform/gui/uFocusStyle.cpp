#include "uFocusStyle.h"

#include "uAccessKeys.h"

#include <QAbstractItemView>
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
        // A list or tree without rows has no row to mark: it frames itself while it has the
        // focus (the program's lists draw their own frame, DrawsOwnFocusProperty).
        if (element == CE_ShapedFrame && (option->state & State_HasFocus) && IsEmptyView(widget))
            DrawFocusFrame(*painter, option->rect, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar && widget && ShowsFocus(option))
            DrawFocusFrame(*painter, option->rect, widget);
        // A drop-down shows its focus however it came there, in the frame every control of
        // the program shows: after a click it still is what the arrow keys change, and the
        // style's own thin outline is hard to see on the dialogs' blue.
        if (control == CC_ComboBox && widget && (option->state & State_HasFocus))
            DrawFocusFrame(*painter, option->rect, widget);
    }

private:
    // As the style itself: the focus shows once the keyboard has moved it in the window.
    static bool ShowsFocus(const QStyleOption* option) {
        return (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    }
    static bool IsEmptyView(const QWidget* widget) {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        return view && view->model() && !view->property(DrawsOwnFocusProperty).toBool() &&
               view->model()->rowCount(view->rootIndex()) == 0;
    }
};

} // namespace

QStyle* NewProgramStyle() {
    return new TFocusStyle;
}
