#include "ui/CaptionedValue.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace ostrand::ui {
namespace {

constexpr char kCaptionProperty[] = "ostrandValueCaption";

// A value label's accessible face: read-only text named by its caption and
// the text it shows now.
class CaptionedValueAccessible : public QAccessibleWidget {
  public:
    explicit CaptionedValueAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(object());
        switch (t) {
            case QAccessible::Name:
                return captionedValue(label->property(kCaptionProperty).toString(), label->text());
            case QAccessible::Value:
                return label->text();
            default:
                return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* captionedValueFactory(const QString& className, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (className != QLatin1String("QLabel") || label == nullptr ||
        !label->property(kCaptionProperty).isValid())
        return nullptr;
    return new CaptionedValueAccessible(label);
}

QString cutCaption(QString caption) {
    caption = caption.trimmed();
    while (caption.endsWith(u'：') || caption.endsWith(u':'))
        caption = caption.chopped(1).trimmed();
    return caption;
}

}  // namespace

QString captionedValue(const QString& caption, const QString& value) {
    const QString shown = value.trimmed();
    return shown.isEmpty() ? cutCaption(caption) : cutCaption(caption) + u' ' + shown;
}

void announceWithCaption(QLabel& value, const QString& caption) {
    static const bool installed = [] {
        QAccessible::installFactory(&captionedValueFactory);
        return true;
    }();
    (void)installed;
    value.setProperty(kCaptionProperty, caption);
    // Qt makes a label's face as soon as its text is first set; that one is
    // dropped, so that the next look makes the captioned one.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&value);
    if (face != nullptr && dynamic_cast<CaptionedValueAccessible*>(face) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

}  // namespace ostrand::ui
