/*
 * Reads one picture file with Qt's image readers and rebuilds it as a packed DIB: header, colour
 * table and pixel rows in one byte vector. decodePicture opens the file, settles the format from
 * the load mode or the file's contents, moves to a TIFF page where one is asked for, and hands the
 * QImage to packedDib for the layout. The caller's vector is replaced only after the picture has
 * been read. A build without TZ_LAYOUT_WITH_QT compiles a stub that refuses each call.
 */
#include "ImageDecoder.h"

#ifdef TZ_LAYOUT_WITH_QT

#include <QFile>
#include <QImage>
#include <QImageReader>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

constexpr std::size_t kInfoHeader = 40;

std::vector<std::uint8_t> packedDib(const QImage& decoded) {
    QImage image = decoded;
    int bits = 24;
    // Mono images come in two bit orders; converting both to Format_Mono puts the leftmost pixel
    // in the high bit, as a 1-bit DIB has it.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        image = image.convertToFormat(QImage::Format_Mono);
        bits = 1;
    } else if (image.format() == QImage::Format_Indexed8) {
        bits = 8;
    } else {
        image = image.convertToFormat(QImage::Format_RGB888);
    }
    const QList<QRgb> table = bits == 24 ? QList<QRgb>() : image.colorTable();
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, so (120 + 31) /
    // 32 * 4 = 16 bytes, of which rowBytes covers 15.
    const std::size_t stride = (static_cast<std::size_t>(image.width()) * bits + 31) / 32 * 4;
    const std::size_t colours = table.size();
    // Zero filling supplies the row padding, the fourth byte of each colour entry and the header
    // fields not set below.
    std::vector<std::uint8_t> dib(kInfoHeader + 4 * colours + stride * image.height(), 0);
    le::putU32(dib, 0, kInfoHeader);
    le::putI32(dib, 4, image.width());
    le::putI32(dib, 8, image.height());
    le::putU16(dib, 12, 1);
    le::putU16(dib, 14, static_cast<std::uint16_t>(bits));
    le::putU32(dib, 20, static_cast<std::uint32_t>(stride * image.height()));
    le::putI32(dib, 24, image.dotsPerMeterX());
    le::putI32(dib, 28, image.dotsPerMeterY());
    le::putU32(dib, 32, static_cast<std::uint32_t>(colours));
    for (std::size_t i = 0; i < colours; ++i) {
        const QRgb c = table[static_cast<qsizetype>(i)];
        const std::size_t at = kInfoHeader + 4 * i;
        dib[at] = static_cast<std::uint8_t>(qBlue(c));
        dib[at + 1] = static_cast<std::uint8_t>(qGreen(c));
        dib[at + 2] = static_cast<std::uint8_t>(qRed(c));
    }
    // Rows bottom up; 24-bit pixels as blue, green, red.
    const std::size_t rows = kInfoHeader + 4 * colours;
    const std::size_t rowBytes = (static_cast<std::size_t>(image.width()) * bits + 7) / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        std::uint8_t* out = dib.data() + rows + stride * (image.height() - 1 - y);
        std::copy(line, line + rowBytes, out);
        if (bits == 24) {
            for (std::size_t x = 0; x + 2 < rowBytes; x += 3) std::swap(out[x], out[x + 2]);
        }
    }
    return dib;
}

}  // namespace

Status decodePicture(const std::string& path, std::uint32_t loadMode, std::uint32_t pictureNo,
                     std::vector<std::uint8_t>& dib) {
    const QString name = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return status::kCannotOpen;
    QByteArray format;
    switch (loadMode) {
        case kLoadBmp:
            format = "bmp";
            break;
        case kLoadJpeg:
            format = "jpeg";
            break;
        case kLoadTiff:
            format = "tiff";
            break;
        default: {
            format = QImageReader::imageFormat(&file);
            if (format == "jpg") format = "jpeg";
            if (format == "gif") return kPictureRefused;
            if (format != "bmp" && format != "tiff") format = "jpeg";
            // Detection and decoding share the open file, so the reader has to start from the
            // first byte again.
            file.seek(0);
        }
    }
    QImageReader reader(&file, format);
    // Picture numbers count from 1 and Qt's from 0, so picture 3 jumps to index 2; a page the file
    // lacks is refused.
    if (format == "tiff" && pictureNo > 1 && !reader.jumpToImage(static_cast<int>(pictureNo) - 1)) {
        return kPictureRefused;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) return kPictureRefused;
    dib = packedDib(image);
    return status::kOk;
}

}  // namespace report_layout::objects

#else

namespace report_layout::objects {

Status decodePicture(const std::string&, std::uint32_t, std::uint32_t, std::vector<std::uint8_t>&) {
    return kPictureRefused;
}

}  // namespace report_layout::objects

#endif
