#pragma once
// An icon made when it is first drawn or measured.
#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <optional>

namespace velmora::qtview {

/// The icon that `make` returns, made only when something first draws it, measures it or asks
/// for its pictures. Qt's style icons are files that Qt opens at once to learn their format,
/// and finding the format of a file loads every image-format plugin (JPEG, GIF, ICO: some
/// 200 kB): a menu bar asks for its extension button's icon as it is built, and shows that
/// button only when its menus do not fit. Only for icons that are never null: asking whether
/// the icon is null makes nothing.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("velmora.deferred"); }
    QIconEngine* clone() const override;
    /// Whether the icon has been made.
    bool Made() const { return made_.has_value(); }

  private:
    QIcon& Icon();

    std::function<QIcon()> make_;
    std::optional<QIcon> made_;
};

} // namespace velmora::qtview
