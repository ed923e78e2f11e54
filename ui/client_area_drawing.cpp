#include "ui/client_area_drawing.h"

#include <qdrawutil.h>
#include <exception>

#include "form/form_description.h"
#include "views/error_box.h"

void DrawClientArea(QPainter& painter, QWidget& form, std::vector<ImageView::Picture>& pictures,
                    std::size_t count) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const std::vector<ControlDescription>& description = FormDescription();
  for (std::size_t i = 0; i < count; ++i) {
    const ControlDescription& control = description[i];
    painter.setClipRect(control.rect);
    if (control.As<ProgressBarControl>()) {
      // An empty bar in the Windows look (see ProgressBarView): a sunken panel one pixel deep.
      // Its position moves only in a prediction, which input starts, and input makes the
      // views first.
      qDrawShadePanel(&painter, control.rect, form.palette(), true, 1,
                      &form.palette().brush(QPalette::Window));
      continue;
    }
    const PictureControl* picture = control.As<PictureControl>();
    if (!picture || picture->markOf || !pictures[i]) continue;
    try {
      painter.drawImage(control.rect.topLeft(), pictures[i](form.devicePixelRatioF()));
    } catch (...) {
      // Reported once, after the paint, as the view would; the view then shows nothing.
      pictures[i] = nullptr;
      QMetaObject::invokeMethod(
          &form, [error = std::current_exception()] { ShowErrorBox(error); }, Qt::QueuedConnection);
    }
  }
}
