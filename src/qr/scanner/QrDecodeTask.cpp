/*
 * Copies a picture into tightly packed rows and decodes the copy on a detached thread, while the
 * caller polls result() for the text.
 */
#include "QrDecodeTask.h"

#include <cstring>
#include <thread>
#include <vector>

#include "QrQtImage.h"

namespace jz {

std::shared_ptr<QrDecodeTask> QrDecodeTask::start(const QImage& picture, Decode decode) {
    QImage storage;
    const QrImage view = QrQtImage::view(picture, storage);
    if (!view.valid()) return nullptr;
    const size_t row = size_t(view.width) * size_t(QrImage::bytes_per_pixel(view.format));
    std::vector<uint8_t> pixels(row * size_t(view.height));
    // Source rows start `stride` bytes apart and may carry padding; the copies start `row` bytes
    // apart.
    for (int y = 0; y < view.height; ++y) std::memcpy(pixels.data() + size_t(y) * row, view.data + size_t(y) * view.stride, row);

    auto task = std::make_shared<QrDecodeTask>();
    // The thread holds its own shared_ptr, so the task survives a caller that drops it early.
    std::thread([task, pixels = std::move(pixels), width = view.width, height = view.height, row,
                 format = view.format, decode = std::move(decode)] {
        std::string text = decode(QrImage{pixels.data(), width, height, row, format});
        // Locked only after decoding, so result() does not wait for the decode.
        std::lock_guard lock(task->_mutex);
        task->_text = std::move(text);
    }).detach();
    return task;
}

std::optional<std::string> QrDecodeTask::result() {
    std::lock_guard lock(_mutex);
    return _text;
}

}  // namespace jz
