/*
 * Renders a widget to an image by parking it on a temporary child of the host and waiting through
 * three chained zero-delay timers. Each timer has the surface as its context, so destroying the
 * surface cancels the steps still to come. The callbacks are moved from one step to the next.
 */
#include "OffscreenShot.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace jz {

void OffscreenShot::take(QWidget* host, QWidget* content, QSize surface_size, const QColor& background,
                         Settle settle, Done done) {
    // Without a host, `content` is still consumed: it is deleted and neither callback runs.
    if (!host) {
        delete content;
        return;
    }
    auto* surface = new QWidget(host);
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->setParent(surface);
    // With a host 400 wide and a surface 300 wide, x is 700. Later resizing grows the surface
    // rightwards, so it stays beyond the host's edge.
    surface->setGeometry(host->width() + surface_size.width(), 0, surface_size.width(), surface_size.height());
    surface->lower();
    surface->show();
    const QPointer<QWidget> content_ref(content);
    QTimer::singleShot(0, surface, [surface, content_ref, background, settle = std::move(settle),
                                    done = std::move(done)]() mutable {
        QTimer::singleShot(0, surface, [surface, content_ref, background, settle = std::move(settle),
                                        done = std::move(done)]() mutable {
            if (settle) settle(*content_ref);
            surface->resize(content_ref->size());
            QTimer::singleShot(0, surface, [surface, content_ref, background, done = std::move(done)] {
                QImage image(content_ref->size(), QImage::Format_RGB32);
                image.fill(background);
                QPainter painter(&image);
                content_ref->render(&painter);
                // Painting has to end before the image is handed on.
                painter.end();
                surface->deleteLater();
                done(image);
            });
        });
    });
}

}  // namespace jz
