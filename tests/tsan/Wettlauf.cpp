// A race planted on purpose, for ThreadSanitizer to find with the project's
// suppressions in force: the drawing thread writes the pixels of a QImage
// while the GUI thread copies it with QImage::copy, with nothing ordering
// the two. Qt is not instrumented, but its copy reads our buffer through
// memcpy, which the sanitizer intercepts; a suppression that silences
// everything Qt calls would hide exactly this. Exits 0 when no race is
// reported, which its test counts as a failure.

#include <QImage>

#include <atomic>
#include <cstdint>
#include <thread>

int main()
{
    QImage bild(256, 256, QImage::Format_RGB32);
    bild.fill(0);
    // The buffer as the drawing thread sees it; bits() detaches here, once.
    std::uint8_t* const pixel = bild.bits();
    const auto bytes = static_cast<std::size_t>(bild.sizeInBytes());
    // Only the start is handed over in order: the writes after it race.
    std::atomic<bool> begonnen{false};
    std::thread zeichner([&] {
        begonnen.store(true, std::memory_order_relaxed);
        for (int runde = 0; runde < 50; ++runde)
            for (std::size_t i = 0; i < bytes; i += 64)
                pixel[i] = static_cast<std::uint8_t>(runde);
    });
    while (!begonnen.load(std::memory_order_relaxed)) { }
    const QImage kopie = bild.copy();
    zeichner.join();
    return kopie.isNull() ? 1 : 0;
}
