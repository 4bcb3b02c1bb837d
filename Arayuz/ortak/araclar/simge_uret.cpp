// Writes the program icon `simge.ico` from the emblem at 16, 32, 48 and 256 px, so that the
// icon beside the program is made by the build, the same every time.
//   simge_uret <out.ico>
#include "Arayuz/ortak/bicim.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QSaveFile>
#include <QtEndian>

#include <cstdio>

namespace {

void ekle16(QByteArray& b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void ekle32(QByteArray& b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

// One icon image as a 32-bit DIB: the header with the doubled height, the colour rows bottom
// up (BGRA, straight alpha) and the mask rows, a set bit for each fully transparent pixel.
QByteArray dib(const QImage& kaynak) {
    const QImage r = kaynak.convertToFormat(QImage::Format_ARGB32);
    const int w = r.width(), h = r.height();
    const int maske_satiri = ((w + 31) / 32) * 4;
    QByteArray b;
    ekle32(b, 40);
    ekle32(b, quint32(w));
    ekle32(b, quint32(2 * h));
    ekle16(b, 1);
    ekle16(b, 32);
    ekle32(b, 0);
    ekle32(b, quint32(w * h * 4 + maske_satiri * h));
    ekle32(b, 0);
    ekle32(b, 0);
    ekle32(b, 0);
    ekle32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(r.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = satir[x];
            b.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* satir = reinterpret_cast<const QRgb*>(r.constScanLine(y));
        QByteArray m(maske_satiri, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(satir[x]) == 0) m[x / 8] = char(uchar(m[x / 8]) | (0x80 >> (x % 8)));
        b.append(m);
    }
    return b;
}

QByteArray png(const QImage& kaynak) {
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    kaynak.convertToFormat(QImage::Format_ARGB32).save(&tampon, "PNG");
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Kullanım: simge_uret <simge.ico>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);

    const QList<int> boylar{16, 32, 48, 256};
    QList<QByteArray> resimler;
    for (int s : boylar) {
        const QImage r = arayuz::bicim::marka_amblemi(s).toImage();
        resimler << (s >= 256 ? png(r) : dib(r));  // the large one PNG-compressed, as usual
    }
    QByteArray ico;
    ekle16(ico, 0);
    ekle16(ico, 1);
    ekle16(ico, quint16(boylar.size()));
    quint32 yer = quint32(6 + 16 * boylar.size());
    for (int i = 0; i < boylar.size(); ++i) {
        const int s = boylar[i];
        ico.append(char(s >= 256 ? 0 : s)).append(char(s >= 256 ? 0 : s)).append('\0').append('\0');
        ekle16(ico, 1);
        ekle16(ico, 32);
        ekle32(ico, quint32(resimler[i].size()));
        ekle32(ico, yer);
        yer += quint32(resimler[i].size());
    }
    for (const QByteArray& r : resimler) ico.append(r);

    QSaveFile dosya(QString::fromLocal8Bit(argv[1]));
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(ico) != ico.size() || !dosya.commit()) {
        std::fprintf(stderr, "simge yazılamadı: %s\n", qPrintable(dosya.errorString()));
        return 1;
    }
    return 0;
}
