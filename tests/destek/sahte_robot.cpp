#include "sahte_robot.h"

#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringDecoder>

SahteRobot::Kosu& SahteRobot::Kosu::adim(const QJsonObject& a) {
    QJsonObject k = r_->kosular_.at(no_).toObject();
    QJsonArray adimlar = k.value("adimlar").toArray();
    adimlar.append(a);
    k["adimlar"] = adimlar;
    r_->kosular_.replace(no_, k);
    r_->kaydet();
    return *this;
}

SahteRobot::Kosu& SahteRobot::Kosu::satir(const QString& metin) { return adim({{"satir", metin}}); }
SahteRobot::Kosu& SahteRobot::Kosu::yaz(const QString& metin) { return adim({{"yaz", metin}}); }
SahteRobot::Kosu& SahteRobot::Kosu::ham(const QByteArray& bayt) { return adim({{"ham", QString::fromLatin1(bayt.toHex())}}); }
SahteRobot::Kosu& SahteRobot::Kosu::hata(const QString& metin) { return adim({{"hata", metin}}); }
SahteRobot::Kosu& SahteRobot::Kosu::bekle_ms(int ms) { return adim({{"bekle_ms", ms}}); }
SahteRobot::Kosu& SahteRobot::Kosu::bekle(const QString& isaret) { return adim({{"bekle_dosya", r_->yol(isaret + ".serbest")}}); }
SahteRobot::Kosu& SahteRobot::Kosu::oku() { return adim({{"oku", true}}); }
SahteRobot::Kosu& SahteRobot::Kosu::dosya(const QString& yol, const QByteArray& icerik) {
    // Bytes that are no UTF-8 text (a workbook) travel as hex.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString metin = utf8.decode(icerik);
    if (utf8.hasError()) return adim({{"dosya", yol}, {"ham_icerik", QString::fromLatin1(icerik.toHex())}});
    return adim({{"dosya", yol}, {"icerik", metin}});
}
SahteRobot::Kosu& SahteRobot::Kosu::indirilen(const QString& yol) { return adim({{"indirilen", yol}}); }
SahteRobot::Kosu& SahteRobot::Kosu::cikis(int kod) {
    QJsonObject k = r_->kosular_.at(no_).toObject();
    k["cikis"] = kod;
    r_->kosular_.replace(no_, k);
    r_->kaydet();
    return *this;
}

SahteRobot::SahteRobot() {
    kaydet();
    cekirdek::velon_gonder::robot_oneki_ayarla(onek(dizin_.path()));
}

SahteRobot::~SahteRobot() { cekirdek::velon_gonder::robot_oneki_ayarla({}); }

SahteRobot::Kosu SahteRobot::kosu(const QString& kosul) {
    QJsonObject k{{"adimlar", QJsonArray()}, {"cikis", 0}};
    if (!kosul.isEmpty()) k["kosul"] = kosul;
    kosular_.append(k);
    kaydet();
    return Kosu(this, int(kosular_.size() - 1));
}

void SahteRobot::serbest_birak(const QString& isaret) {
    QFile f(yol(isaret + ".serbest"));
    if (f.open(QIODevice::WriteOnly)) f.close();
}

QList<SahteRobot::Cagri> SahteRobot::cagrilar() const {
    QList<Cagri> l;
    QStringList adlar = QDir(dizin_.path()).entryList({QStringLiteral("cagri_*.json")}, QDir::Files, QDir::Name);
    for (const QString& ad : adlar) {
        QFile f(yol(ad));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        Cagri c;
        for (const QJsonValue& v : o.value("argumanlar").toArray()) c.argumanlar << v.toString();
        for (const QJsonValue& v : o.value("girdiler").toArray()) c.girdiler << v.toString();
        c.kosu = o.value("kosu").toInt(-1);
        l << c;
    }
    return l;
}

QString SahteRobot::yol(const QString& ad) const { return QDir(dizin_.path()).filePath(ad); }

QString SahteRobot::program() {
#ifdef Q_OS_WIN
    return QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("sahte_robot.exe"));
#else
    return QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("sahte_robot"));
#endif
}

QStringList SahteRobot::onek(const QString& dizin) { return {program(), dizin}; }

void SahteRobot::kaydet() {
    QSaveFile f(yol(QStringLiteral("senaryo.json")));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QJsonDocument(QJsonObject{{"kosular", kosular_}}).toJson());
    f.commit();
}
