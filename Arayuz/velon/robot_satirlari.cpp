#include "Arayuz/velon/robot_satirlari.h"

#include "Cekirdek/hizmet/paket.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace arayuz::velon_is {

namespace {

QString satir_coz(QByteArray bayt) {
    if (bayt.endsWith('\r')) bayt.chop(1);
    return QString::fromUtf8(bayt);
}

// "a/b" as two whole numbers.
bool cift_coz(const QString& metin, int& a, int& b) {
    const QStringList p = metin.split(u'/');
    if (p.size() != 2) return false;
    bool t1 = false, t2 = false;
    a = p.at(0).trimmed().toInt(&t1);
    b = p.at(1).trimmed().toInt(&t2);
    return t1 && t2;
}

} // namespace

QStringList SatirBolucu::ekle(const QByteArray& bayt) {
    tampon_ += bayt;
    QStringList satirlar;
    qsizetype bas = 0;
    for (qsizetype lf = tampon_.indexOf('\n'); lf >= 0; lf = tampon_.indexOf('\n', bas)) {
        satirlar << satir_coz(tampon_.mid(bas, lf - bas));
        bas = lf + 1;
    }
    tampon_.remove(0, bas);
    return satirlar;
}

std::optional<QString> SatirBolucu::bitir() {
    if (tampon_.isEmpty()) return std::nullopt;
    const QString s = satir_coz(tampon_);
    tampon_.clear();
    return s;
}

QVariantMap ilerleme_coz(const QString& satir) {
    const qsizetype iki_nokta = satir.indexOf(u':');
    if (iki_nokta < 0) return {};
    QStringList p = satir.mid(iki_nokta + 1).split(u'|');
    if (p.size() < 2) return {};
    if (p.size() > 4) {
        // The text keeps its own bars.
        const QString metin = p.mid(3).join(u'|');
        p = p.mid(0, 3);
        p << metin;
    }
    int k = 0, m = 0, i = 0, n = 0;
    if (!cift_coz(p.at(0).trimmed(), k, m)) return {};
    const QString oge = p.at(1).trimmed();
    if (!oge.isEmpty() && !cift_coz(oge, i, n)) return {};
    return {{QStringLiteral("k"), k},
            {QStringLiteral("m"), m},
            {QStringLiteral("i"), i},
            {QStringLiteral("n"), n},
            {QStringLiteral("ad"), p.size() > 2 ? p.at(2).trimmed() : QString()},
            {QStringLiteral("metin"), p.size() > 3 ? p.at(3).trimmed() : QString()}};
}

namespace {
bool isaretli_mi(const QString& s) {
    return s.startsWith(QLatin1String("DURDU")) || s.startsWith(QStringLiteral("SONUÇ:")) || s.startsWith(QLatin1String("HATA")) ||
           s.startsWith(QLatin1String("[!]"));
}
} // namespace

QString isaretli_sebep(const QStringList& satirlar) {
    for (qsizetype i = satirlar.size() - 1; i >= 0; --i) {
        const QString s = satirlar.at(i).trimmed();
        if (isaretli_mi(s)) return s;
    }
    return {};
}

QString sebep_bul(const QStringList& satirlar) {
    if (const QString s = isaretli_sebep(satirlar); !s.isEmpty()) return s;
    qsizetype i = satirlar.size() - 1;
    while (i >= 0 && satirlar.at(i).trimmed().isEmpty()) --i;
    if (i < 0) return QStringLiteral("Robot hiç çıktı vermedi.");
    // A message of several lines goes on in indented lines under its first: the cause is that
    // first line, not the last of its hints.
    for (qsizetype j = i; j >= 0 && !satirlar.at(j).trimmed().isEmpty(); --j)
        if (!satirlar.at(j).at(0).isSpace()) return satirlar.at(j).trimmed();
    return satirlar.at(i).trimmed();
}

QString sonuc_cumlesi(const QStringList& satirlar, const QStringList& fis_nolari) {
    const QString SONUC = QStringLiteral("SONUÇ:");
    qsizetype i = satirlar.size() - 1;
    while (i >= 0 && !satirlar.at(i).trimmed().startsWith(SONUC)) --i;
    if (i < 0) return {};
    const QString bas = satirlar.at(i).trimmed();
    QStringList devam;
    for (qsizetype j = i + 1; j < satirlar.size(); ++j) {
        const QString& ham = satirlar.at(j);
        if (ham.trimmed().isEmpty() || !ham.at(0).isSpace()) break;
        devam << ham.trimmed();
    }
    // A line that goes on in the next one ends with its own dash.
    auto kirp = [](QString t) {
        while (t.endsWith(u'—') || t.endsWith(u' ') || t.endsWith(u';')) t.chop(1);
        return t;
    };
    const QString EKSIK = QStringLiteral("EKSİK KESİM:");
    for (const QString& d : devam) {
        if (!d.startsWith(EKSIK)) continue;
        QString ne = d.mid(EKSIK.size()).trimmed();
        while (ne.endsWith(u'.')) ne.chop(1);
        QString c = EKSIK + QLatin1Char(' ') + kirp(bas.mid(SONUC.size()).trimmed());
        if (!fis_nolari.isEmpty()) c += QStringLiteral(" (Velon fiş no: %1)").arg(fis_nolari.join(QStringLiteral(", ")));
        return c + QStringLiteral(" — ") + ne + QStringLiteral("; dosyayı yeniden göndermeden önce Velon'da kontrol edin.");
    }
    QString c = bas;
    for (const QString& d : devam) c += QLatin1Char(' ') + d;
    return c;
}

bool kesim_satiri_mi(const QString& satir) {
    QString s = satir.trimmed();
    if (s.startsWith(QLatin1String("[OK]"))) s = s.mid(4);
    else if (s.startsWith(u'…')) s = s.mid(1);
    else return false;
    return s.trimmed().startsWith(QStringLiteral("Fiş Kes"));
}

QString baslatilamadi_satiri(const QString& program) {
    return QStringLiteral("HATA: robot başlatılamadı — %1 çalıştırılamıyor.").arg(QFileInfo(program).fileName());
}

void sureci_hazirla(QProcess& surec) {
    surec.setWorkingDirectory(cekirdek::paket::KOK());
    // The robot writes UTF-8 itself, line by line; the system environment is passed as it is.
    surec.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    surec.setProcessChannelMode(QProcess::MergedChannels);
}

} // namespace arayuz::velon_is
