#include "Altyapi/sayi_eki.h"

#include <algorithm>

namespace altyapi {

namespace {

// The last word of the number's reading, from its digits without separators.
QString son_kelime(const QString& rakamlar) {
    static const char* const BIRLER[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
    static const char* const ONLAR[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};
    static const char* const OLCEK[] = {"bin", "milyon", "milyar", "trilyon", "katrilyon", "kentilyon"};
    const qsizetype n = rakamlar.size();
    for (qsizetype i = n - 1; i >= 0; --i) {
        const int d = rakamlar.at(i).digitValue();
        if (d <= 0) continue;
        const qsizetype basamak = n - 1 - i;  // 0: units
        const qsizetype grup = basamak / 3;
        if (grup > 0) return QString::fromUtf8(OLCEK[std::min<qsizetype>(grup, 6) - 1]);
        switch (basamak % 3) {
        case 0: return QString::fromUtf8(BIRLER[d]);
        case 1: return QString::fromUtf8(ONLAR[d]);
        default: return QStringLiteral("yüz");
        }
    }
    return QStringLiteral("sıfır");
}

bool unlu(QChar c) { return QStringLiteral("aeıioöuü").contains(c); }

} // namespace

QString sayi_eki(const QString& sayi, SayiEki ek) {
    // The last run of digits, and what stands before it.
    qsizetype son = sayi.size() - 1;
    while (son >= 0 && !sayi.at(son).isDigit()) --son;
    QString rakamlar;
    if (son >= 0) {
        qsizetype bas = son;
        while (bas > 0 && sayi.at(bas - 1).isDigit()) --bas;
        const QString kuyruk = sayi.mid(bas, son - bas + 1);
        const QChar once = bas > 0 ? sayi.at(bas - 1) : QChar();
        const bool oncesi_rakam = bas > 1 && sayi.at(bas - 2).isDigit();
        if (once == u'.' && oncesi_rakam && kuyruk.size() == 3) {
            // Thousands: the whole integer, its groups joined.
            qsizetype i = bas - 1;
            while (i >= 0 && (sayi.at(i).isDigit() || (sayi.at(i) == u'.' && i > 0 && sayi.at(i - 1).isDigit()))) --i;
            rakamlar = sayi.mid(i + 1, son - i).remove(u'.');
        } else if (once == u':' && oncesi_rakam && kuyruk.count(u'0') == kuyruk.size()) {
            // A time on the hour reads its hour alone ("15:00" is "on beş").
            qsizetype i = bas - 1;
            while (i > 0 && sayi.at(i - 1).isDigit()) --i;
            rakamlar = sayi.mid(i, bas - 1 - i);
        } else {
            // An integer, the minutes of a time, or the decimals read as a number of their own
            // after "virgül".
            rakamlar = kuyruk;
        }
    }
    const QString kelime = son_kelime(rakamlar);
    // The last vowel decides the harmony; a word ending in a vowel takes the buffer letter.
    QChar son_unlu = u'e';
    for (qsizetype i = kelime.size() - 1; i >= 0; --i)
        if (unlu(kelime.at(i))) {
            son_unlu = kelime.at(i);
            break;
        }
    const bool unluyle_biter = unlu(kelime.back());
    const bool sert = QStringLiteral("fstkçşhp").contains(kelime.back());
    const bool kalin = QStringLiteral("aıou").contains(son_unlu);
    const QChar dar = son_unlu == u'a' || son_unlu == u'ı' ? u'ı'
                      : son_unlu == u'e' || son_unlu == u'i' ? u'i'
                      : son_unlu == u'o' || son_unlu == u'u' ? u'u'
                                                             : u'ü';
    const QChar genis = kalin ? u'a' : u'e';
    QString e;
    switch (ek) {
    case SayiEki::Iyelik: e = unluyle_biter ? QStringLiteral("s") + dar : QString(dar); break;
    case SayiEki::IyelikIlgi:
        e = (unluyle_biter ? QStringLiteral("s") + dar : QString(dar)) + QStringLiteral("n") + dar + QStringLiteral("n");
        break;
    case SayiEki::Belirtme: e = unluyle_biter ? QStringLiteral("y") + dar : QString(dar); break;
    case SayiEki::Yonelme: e = unluyle_biter ? QStringLiteral("y") + genis : QString(genis); break;
    case SayiEki::Bulunma: e = (sert ? QStringLiteral("t") : QStringLiteral("d")) + genis; break;
    case SayiEki::Ayrilma: e = (sert ? QStringLiteral("t") : QStringLiteral("d")) + genis + QStringLiteral("n"); break;
    case SayiEki::Ilgi: e = (unluyle_biter ? QStringLiteral("n") + dar : QString(dar)) + QStringLiteral("n"); break;
    }
    return u'\'' + e;
}

QString sayi_ekli(const QString& sayi, SayiEki ek) { return sayi + sayi_eki(sayi, ek); }

QString sayi_ekli(qint64 sayi, SayiEki ek) { return sayi_ekli(QString::number(sayi), ek); }

} // namespace altyapi
