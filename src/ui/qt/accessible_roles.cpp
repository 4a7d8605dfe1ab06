/*
 * Marks a widget by storing its role as a dynamic property, which a factory registered with
 * QAccessible reads back when Qt asks for the widget's accessible interface.
 */
#include "ui/qt/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace kolvari::qt {
namespace {

constexpr const char* kRoleProperty = "kolvariAccessibleRole";

QAccessibleInterface* MarkedWidget(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    const QVariant role = object->property(kRoleProperty);
    // Null lets Qt go on to its other factories, so an unmarked widget keeps its usual interface.
    if (!role.isValid()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    switch (static_cast<AccessibleRole>(role.toInt())) {
    case AccessibleRole::Frame:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case AccessibleRole::Image:
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void SetAccessibleRole(QWidget& widget, AccessibleRole role) {
    // The initialiser of a static runs once, so later calls only set the property.
    static const bool installed = [] {
        QAccessible::installFactory(&MarkedWidget);
        return true;
    }();
    (void)installed;
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace kolvari::qt
