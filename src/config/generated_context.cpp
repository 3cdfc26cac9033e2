#include "config/generated_context.h"

#include <QFile>
#include <QImage>

namespace pelk::generated {
extern const framework::EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
}  // namespace pelk::generated

namespace pelk {
namespace {

// The program's own icon at the standard size, as RGBA pixels; none when it
// cannot be loaded.
std::optional<framework::Icon> default_window_icon() {
  QImage image(QStringLiteral(":/pelk/icons/32x32.png"));
  if (image.isNull()) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGBA8888);
  framework::Icon icon{image.width(), image.height(), {}};
  icon.rgba.reserve(static_cast<std::size_t>(image.width() * image.height() * 4));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = image.constScanLine(y);
    icon.rgba.insert(icon.rgba.end(), line, line + image.width() * 4);
  }
  return icon;
}

}  // namespace

framework::Context generated_context() {
  return framework::Context{
      generated_app_config(),
      generated_package_info(),
      default_window_icon(),
      framework::Assets({generated::kEmbeddedFiles, generated::kEmbeddedFileCount}),
      generated_permissions(),
  };
}

}  // namespace pelk
