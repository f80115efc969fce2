#pragma once
// Decodes one camera picture on a thread of its own. The picture is copied first, so the worker
// touches nothing of Qt's and nothing the caller still uses; its result waits here until taken.
#include <QImage>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "QrImage.h"

namespace jz {

class QrDecodeTask {
public:
    using Decode = std::function<std::string(const QrImage&)>;

    // Starts the decode; nothing when the picture has no pixels.
    static std::shared_ptr<QrDecodeTask> start(const QImage& picture, Decode decode);
    // The text once the decode has finished ("" when nothing was read).
    std::optional<std::string> result();

private:
    std::mutex _mutex;
    std::optional<std::string> _text;
};

}  // namespace jz
