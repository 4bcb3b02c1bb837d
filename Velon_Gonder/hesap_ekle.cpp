#include "Velon_Gonder/hesap_ekle.h"

#include "Altyapi/cp1254.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

namespace velon_robot {

namespace {

const QString DEGISMIS = QStringLiteral("Velon ekranı değişmiş olabilir");

SonucGozcusu& gozcu() {
    static SonucGozcusu g;
    return g;
}

QString bosluklari_topla(const QString& metin) { return metin.simplified(); }

// The page state; on any failure only `hata`.
QJsonObject durum_oku(Surucu& s) {
    try {
        const QJsonValue v = icerikte(s, _HPA_DURUM_JS());
        if (v.isObject()) return v.toObject();
        return {{QStringLiteral("hata"), QStringLiteral("durum okunamadı")}};
    } catch (const std::exception& e) {
        return {{QStringLiteral("hata"), QString::fromUtf8(e.what())}};
    } catch (...) {
        return {{QStringLiteral("hata"), QStringLiteral("durum okunamadı")}};
    }
}

bool hata_var(const QJsonObject& d) { return d.contains(QLatin1String("hata")); }
bool tamamlandi(const QJsonObject& d) { return d.value(QLatin1String("hazir")).toString() == QLatin1String("complete"); }

struct SonucDosyasi {
    QString klasor;
    QStringList kodlar;
    bool yuklendi = false;
    QString durum;
    QStringList satirlar;

    void yaz() const {
        altyapi::Json j = altyapi::Json::object();
        j["yuklendi"] = yuklendi;
        j["durum"] = altyapi::ss(durum);
        j["satirlar"] = altyapi::Json::array();
        for (const QString& l : satirlar) j["satirlar"].push_back(altyapi::ss(l));
        j["kodlar"] = altyapi::Json::array();
        for (const QString& k : kodlar) j["kodlar"].push_back(altyapi::ss(k));
        kontrol_noktasi_yaz(klasor, HPA_SONUC_DOSYASI, j);
        if (gozcu()) gozcu()(j);
    }
};

// Velon's answer after the upload button: alerts (accepted as they come) and whether a new
// document came into the content frame, with its text.
struct Cevap {
    bool yeni_sayfa = false;
    QString metin;
    QStringList uyarilar;
};

Cevap cevap_bekle(Surucu& s) {
    Cevap c;
    const qint64 son = simdi_ms() + adli_sinir("HPA_SONUC", _HPA_SONUC_SN * 1000);
    qint64 uyari_zamani = -1;
    while (simdi_ms() < son) {
        std::optional<QString> uyari;
        try {
            uyari = s.uyari_metni();
        } catch (...) {
        }
        if (uyari) {
            c.uyarilar << bosluklari_topla(*uyari);
            try {
                s.uyari_kabul();
            } catch (...) {
            }
            uyari_zamani = simdi_ms();
            continue;
        }
        QJsonObject d;
        try {
            const QJsonValue v = icerikte(s, _HPA_DURUM_JS());
            d = v.isObject() ? v.toObject() : QJsonObject{{QStringLiteral("hata"), QStringLiteral("durum okunamadı")}};
        } catch (const SurucuHatasi& h) {
            // An alert that opened meanwhile was closed by the driver with one of the commands;
            // the driver keeps its text and the next round reads it.
            if (h.kod() == QLatin1String("unexpected alert open")) continue;
            d = {{QStringLiteral("hata"), h.mesaj()}};
        } catch (...) {
            d = {{QStringLiteral("hata"), QStringLiteral("durum okunamadı")}};
        }
        if (!hata_var(d)) {
            if (!d.value(QLatin1String("eski")).toBool() && tamamlandi(d)) {
                c.yeni_sayfa = true;
                c.metin = d.value(QLatin1String("metin")).toString();
                return c;
            }
            if (uyari_zamani >= 0 && simdi_ms() - uyari_zamani > sure(_HPA_UYARI_SONRASI_SN * 1000) &&
                d.value(QLatin1String("eski")).toBool())
                return c;
        }
        uyu(sure(1000));
    }
    return c;
}

QString ayrac_metni(const QJsonObject& d) {
    if (!d.contains(QLatin1String("ayrac"))) return QStringLiteral("None");
    return QLatin1Char('\'') + d.value(QLatin1String("ayrac")).toString() + QLatin1Char('\'');
}

} // namespace

const QStringList& _HPA_HATA() {
    static const QStringList l{
        QStringLiteral("HATA"),        QStringLiteral("BASARISIZ"),   QStringLiteral("GECERSIZ"),
        QStringLiteral("BULUNAMADI"),  QStringLiteral("MEVCUT"),      QStringLiteral("ZATEN"),
        QStringLiteral("YAPILAMADI"),  QStringLiteral("EKLENEMEDI"),  QStringLiteral("AKTARILAMADI"),
        QStringLiteral("OLAMAZ"),      QStringLiteral("KULLANILAMAZ"), QStringLiteral("TANIMLI DEGIL"),
        QStringLiteral("EKSIK")};
    return l;
}

const QStringList& _HPA_TAMAM() {
    static const QStringList l{QStringLiteral("BASARI"),     QStringLiteral("AKTARILDI"),   QStringLiteral("KAYDEDILDI"),
                               QStringLiteral("EKLENDI"),    QStringLiteral("TAMAMLANDI"),  QStringLiteral("YUKLENDI"),
                               QStringLiteral("OLUSTURULDU")};
    return l;
}

const QRegularExpression& _HPA_SIFIR() {
    static const QRegularExpression r(QStringLiteral("(?<![0-9])0\\s*(?:ADET\\s*)?(?:KAYIT\\s*)?(?:SATIR\\s*)?HATA[A-Z]*"));
    return r;
}

QString _HPA_DURUM_JS() { return betik_metni(QStringLiteral("hpa_durum")); }

void hpa_sonuc_gozcusu_kur(SonucGozcusu g) { gozcu() = std::move(g); }

QList<HesapSatiri> hesap_csv_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bayt = f.readAll();
    QString metin;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        metin = utf8.decode(bayt);
        if (utf8.hasError()) metin = altyapi::cp1254::coz(bayt);
    }
    if (metin.startsWith(QChar(0xFEFF))) metin.remove(0, 1);
    QStringList satirlar;
    for (const QString& l : metin.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!l.trimmed().isEmpty()) satirlar << l;
    if (satirlar.isEmpty()) return {};
    const QStringList basliklar = satirlar.first().split(QLatin1Char(';'));
    qsizetype kod_sutunu = -1, ad_sutunu = -1;
    for (qsizetype i = 0; i < basliklar.size(); ++i) {
        const QString b = _kat(basliklar.at(i)).remove(QLatin1Char('*')).trimmed();
        if (kod_sutunu < 0 && b.startsWith(QLatin1String("HESAP KODU"))) kod_sutunu = i;
        if (ad_sutunu < 0 && b.startsWith(QLatin1String("HESAP ADI"))) ad_sutunu = i;
    }
    if (kod_sutunu < 0 || ad_sutunu < 0) return {};
    QList<HesapSatiri> sonuc;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QStringList p = satirlar.at(i).split(QLatin1Char(';'));
        const QString kod = p.value(kod_sutunu).trimmed();
        if (kod.isEmpty()) continue;
        sonuc.append({kod, p.value(ad_sutunu).trimmed()});
    }
    return sonuc;
}

HesapAktarKarari hesap_aktar_sonucu(const QString& once, const QString& sonra, const QStringList& uyarilar) {
    const QRegularExpression satir_sonu(QStringLiteral("\r\n|\n|\r"));
    QSet<QString> eski;
    for (const QString& l : once.split(satir_sonu)) eski.insert(_kat(l));
    QStringList yeni;
    QSet<QString> alinan;
    const auto al = [&](const QString& ham) {
        const QString l = bosluklari_topla(ham);
        if (l.isEmpty() || eski.contains(_kat(l)) || alinan.contains(l)) return;
        alinan.insert(l);
        yeni << l;
    };
    for (const QString& u : uyarilar) al(u);
    for (const QString& l : sonra.split(satir_sonu)) al(l);
    bool hata = false, basari = false;
    for (const QString& l : yeni) {
        const QString k = _kat(l);
        QString sifirsiz = k;
        sifirsiz.replace(_HPA_SIFIR(), QStringLiteral(" "));
        for (const QString& w : _HPA_HATA())
            if (sifirsiz.contains(w)) hata = true;
        for (const QString& w : _HPA_TAMAM())
            if (k.contains(w)) basari = true;
    }
    HesapAktarKarari k;
    k.durum = hata ? QStringLiteral("hata") : basari ? QStringLiteral("tamam") : QStringLiteral("belirsiz");
    k.satirlar = yeni.mid(0, _HPA_SATIR_SINIRI);
    return k;
}

namespace {

// 3. The result file before the screen opens.
SonucDosyasi hpa_sonuc_dosyasi(const QFileInfo& csv, const QList<HesapSatiri>& hesaplar) {
    SonucDosyasi sonuc;
    sonuc.klasor = csv.absolutePath();
    for (const HesapSatiri& h : hesaplar) sonuc.kodlar << h.first;
    sonuc.yaz();
    QStringList ilk_bes;
    for (qsizetype i = 0; i < hesaplar.size() && i < 5; ++i) ilk_bes << hesaplar.at(i).first + QLatin1Char(' ') + hesaplar.at(i).second;
    yaz(QStringLiteral("  … Velon'a eklenecek: ") + ilk_bes.join(QStringLiteral(", ")));
    return sonuc;
}

// 5. Its form and file box in a complete document, the screen's state into `d`. A session that
// fell on the way ends the job with its exit code.
std::optional<int> hpa_form_bekle(std::unique_ptr<Surucu>& sp, const QString& kayit_dizini, QJsonObject& d) {
    Surucu& s = *sp;
    bool hazir = false;
    const qint64 son = simdi_ms() + sure(_HPA_FORM_SN * 1000);
    while (true) {
        d = durum_oku(s);
        if (!hata_var(d) && d.value(QLatin1String("form")).toBool() && d.value(QLatin1String("dosya")).toBool() &&
            tamamlandi(d)) {
            hazir = true;
            break;
        }
        if (simdi_ms() >= son) break;
        uyu(sure(700));
    }
    if (!hazir) {
        if (const QString yetki = _icerik_yetki_hatasi(s); !yetki.isEmpty()) {
            _dokum_al(s, kayit_dizini, QStringLiteral("hesap_aktar_yetki"));
            durdur(yetki_durdu_metni(yetki, HPA_EKRAN));
        }
        _dokum_al(s, kayit_dizini, QStringLiteral("hesap_aktar_form_yok"));
        if (!_velon_arayuzu_hazir(s) || _oturum_dustu_mu(s) || _icerik_dustu_mu(s))
            return _oturumu_tazele(sp, QStringLiteral("Hesap Planı Aktar ekranı açılırken Velon oturumu düştü"));
        durdur(QStringLiteral("DURDU: 'Hesap Planı Aktar' ekranı gelmedi — %1. Hesap EKLENMEDİ. (Ekran dökümü: %2)")
                   .arg(DEGISMIS, kayit_dizini));
    }
    return std::nullopt;
}

// 6. The separator.
void hpa_ayrac(Surucu& s, const QString& kayit_dizini, QJsonObject& d) {
    if (d.contains(QLatin1String("ayrac")) && d.value(QLatin1String("ayrac")).toString() == QLatin1String(";")) return;
    try {
        icerikte(s, betik_metni(QStringLiteral("hpa_ayrac")));
    } catch (...) {
    }
    d = durum_oku(s);
    if (hata_var(d) || d.value(QLatin1String("ayrac")).toString() != QLatin1String(";") || !d.contains(QLatin1String("ayrac"))) {
        _dokum_al(s, kayit_dizini, QStringLiteral("hesap_aktar_ayrac"));
        durdur(QStringLiteral("DURDU: Velon'un ayraç seçimi ';' değil (%1) — dosya yanlış bölünürdü. Hesap EKLENMEDİ.")
                   .arg(ayrac_metni(d)));
    }
}

// 8-9. The file into the file box.
void hpa_dosya_ver(Surucu& s, const QString& kayit_dizini, const QFileInfo& csv) {
    int dosya_sayisi = -1;
    try {
        s.ust_belgeye();
        if (const std::optional<Oge> cerceve = s.bul(ICERIK_CERCEVESI())) {
            s.cerceveye(*cerceve);
            if (const std::optional<Oge> kutu = s.bul(QStringLiteral("#formFile"))) {
                s.tus_gonder(*kutu, QDir::toNativeSeparators(csv.absoluteFilePath()));
                uyu(500);
                dosya_sayisi = s.betik(QStringLiteral("var f = document.getElementById('formFile'); "
                                                      "return f && f.files ? f.files.length : -1;"))
                                   .toInt(-1);
            }
        }
    } catch (...) {
    }
    _ust_belgeye_don(s);
    if (dosya_sayisi != 1) {
        _dokum_al(s, kayit_dizini, QStringLiteral("hesap_aktar_dosya"));
        durdur(QStringLiteral("DURDU: dosya Velon'un 'Dosya Seç' kutusuna verilemedi — hesap EKLENMEDİ."));
    }
    yaz(QStringLiteral("  [OK] dosya seçildi: ") + csv.fileName());
    _duraksa();
}

// 10. The one press of the upload button. A press whose script ran out of time may have
// gone through: it counts as pressed, so that the chart download decides.
void hpa_yukle_bas(Surucu& s, const QString& kayit_dizini) {
    bool basildi = false;
    try {
        basildi = icerikte(s, betik_metni(QStringLiteral("hpa_yukle"))).toBool();
    } catch (const SurucuHatasi& h) {
        basildi = h.zaman_asimi();
        // Velon's alert may open before the press script's answer is back: the driver closes it
        // with the script (keeping its text for the answer's wait). The mark the script sets on
        // the document just before the click tells whether it ran; an unreadable page counts as
        // pressed.
        if (h.kod() == QLatin1String("unexpected alert open")) {
            const QJsonObject sonra = durum_oku(s);
            basildi = hata_var(sonra) || sonra.value(QLatin1String("eski")).toBool();
        }
    } catch (...) {
    }
    if (!basildi) {
        _dokum_al(s, kayit_dizini, QStringLiteral("hesap_aktar_yukle_yok"));
        durdur(QStringLiteral("DURDU: 'Yükle' düğmesi bulunamadı — hesap EKLENMEDİ."));
    }
}

// 13. The verdict on Velon's answer against the text before the upload.
void hpa_karar(Surucu& s, const Cevap& c, const QString& once, SonucDosyasi& sonuc) {
    if (c.yeni_sayfa && _icerik_dustu_mu(s)) {
        sonuc.durum = QStringLiteral("belirsiz");
        sonuc.satirlar = c.uyarilar;
        sonuc.satirlar << QStringLiteral("Yükleme gönderildi ama Velon oturumu düştü — sonuç eşitlemeyle denetlenecek.");
    } else if (!c.yeni_sayfa && c.uyarilar.isEmpty()) {
        sonuc.durum = QStringLiteral("belirsiz");
        sonuc.satirlar = {QStringLiteral("Velon'un cevabı %1 sn içinde gelmedi — sonuç eşitlemeyle denetlenecek.").arg(_HPA_SONUC_SN)};
    } else {
        const HesapAktarKarari k = hesap_aktar_sonucu(once, c.metin, c.uyarilar);
        sonuc.durum = k.durum;
        sonuc.satirlar = k.satirlar;
    }
}

} // namespace

HesapAktarimi _hesap_plani_aktar(std::unique_ptr<Surucu>& sp, const QString& csv_yolu, const QString& kayit_dizini) {
    Surucu& s = *sp;
    // 1-2. The file and its accounts.
    const QFileInfo csv(csv_yolu);
    if (!csv.isFile()) durdur(QStringLiteral("DURDU: yüklenecek hesap dosyası bulunamadı: %1").arg(csv_yolu));
    const QList<HesapSatiri> hesaplar = hesap_csv_oku(csv_yolu);
    if (hesaplar.isEmpty()) durdur(QStringLiteral("DURDU: hesap dosyasında satır yok — Velon'a bir şey gönderilmedi."));

    SonucDosyasi sonuc = hpa_sonuc_dosyasi(csv, hesaplar);

    // 4. The screen.
    _ekrani_ac(s, QStringLiteral("hesapPlaniAktarimAction.do"), HPA_EKRAN);

    QJsonObject d;
    if (const std::optional<int> kod = hpa_form_bekle(sp, kayit_dizini, d)) return {*kod, {}};
    hpa_ayrac(s, kayit_dizini, d);

    // 7. The text before the upload.
    const QString once = d.value(QLatin1String("metin")).toString();

    hpa_dosya_ver(s, kayit_dizini, csv);
    hpa_yukle_bas(s, kayit_dizini);

    // 11. Recorded before anything else can fail; no exit 4 from here on.
    sonuc.yuklendi = true;
    sonuc.yaz();
    yaz(QStringLiteral("  … 'Yükle' tıklandı — Velon dosyayı işliyor"));

    // 12. Velon's answer.
    const Cevap c = cevap_bekle(s);
    _dokum_al(s, kayit_dizini, QStringLiteral("hesap_ekle_sonuc"));

    hpa_karar(s, c, once, sonuc);

    // 14. Written, and shown.
    sonuc.yaz();
    for (qsizetype i = 0; i < sonuc.satirlar.size() && i < 6; ++i)
        yaz(QStringLiteral("  Velon: ") + sonuc.satirlar.at(i).left(160));

    // 15. The end.
    if (sonuc.durum == QLatin1String("hata"))
        durdur(QString(QStringLiteral("DURDU: Velon hesabı eklemedi — ") + sonuc.satirlar.mid(0, 3).join(QStringLiteral("; "))).left(400));
    const QString n = QString::number(hesaplar.size());
    if (sonuc.durum == QLatin1String("tamam"))
        return {0, QStringLiteral("%1 hesap Velon'a gönderildi (Velon kabul etti)").arg(n)};
    return {0, QStringLiteral("%1 hesap Velon'a gönderildi (sonuç eşitlemeyle denetlenecek)").arg(n)};
}

} // namespace velon_robot
