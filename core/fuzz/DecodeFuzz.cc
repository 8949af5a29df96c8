// libFuzzer target of the picture decoder: any bytes give a picture in the
// program's pixel format or an ImageDecodeException, never a crash, a hang or
// an allocation beyond the budget.
//
// The file ends in .cc so that the core library, which takes every .cpp of
// its folder, leaves it out; core/fuzz/target builds it with clang.
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

using Quorbel::Imaging::ImageDecodeException;
using Quorbel::Imaging::ImageDecoder;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A small budget keeps every run far below libFuzzer's memory limit; the
    // image libraries' complaints about broken data would drown the output.
    ImageDecoder::SetMemoryBudget(64 * 1024 * 1024);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ImageDecoder::JpegReachesEnd(bytes);
    try {
        const QImage picture = ImageDecoder::Decode(bytes);
        if (picture.isNull() || picture.format() != ImageDecoder::PixelFormat
            || picture.sizeInBytes() > ImageDecoder::MemoryBudget())
            __builtin_trap();
    } catch (const ImageDecodeException&) {
    }
    return 0;
}
