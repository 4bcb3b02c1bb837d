#include "Velon_Gonder/rapor.h"
#include "Altyapi/sistem_nedeni.h"

#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/beyanname.h"
#include "Velon_Gonder/entegrasyon.h"
#include "Velon_Gonder/hesap_ekle.h"
#include "Velon_Gonder/hizli_fis.h"
#include "Velon_Gonder/isletme_detay.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sifreler.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace velon_robot {

namespace {

constexpr int BAKIS_MS = 700;
constexpr int DOGRULAMA_SN = 10;
constexpr int FORM_SN = 15;
constexpr int FORM_YOKLAMA_MS = 500;
constexpr int INDIRME_YOKLAMA_MS = 2000;
constexpr int BOYUT_BEKLEME_MS = 1500;
constexpr int PARCA_ARASI_MS = 2000;
const QString REPORT_TYPE = QStringLiteral("REPORT_TYPE");

bool tarih_mi(const QString& v) {
    static const QRegularExpression r(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    return r.match(v.trimmed()).hasMatch();
}
bool bas_adi(const QString& ad) {
    const QString u = ad.toUpper();
    return u.contains(QLatin1String("ILK")) || u.contains(QLatin1String("BAS"));
}
bool bit_adi(const QString& ad) {
    const QString u = ad.toUpper();
    return u.contains(QLatin1String("SON")) || u.contains(QLatin1String("BIT"));
}

QString tirnakli(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return QStringLiteral("None");
    return QLatin1Char('\'') + (v.isString() ? v.toString() : QString::number(v.toDouble())) + QLatin1Char('\'');
}

QString hata_yazisi(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* f = dynamic_cast<const FirmaYok*>(&e)) return f->mesaj();
    return QString::fromUtf8(e.what());
}

// The run of one kind: what step H needs to undo, whatever ends the job.
struct Kosu {
    std::unique_ptr<Surucu> s;
    QString tur;
    QString kayit;           // the dump folder (made at the first dump)
    QString indirme;         // the download folder, once set up
    bool gecildi = false;    // the job switched the company
    QString onceki_id, onceki_ad;
    QString firma;

    void dokum(const QString& ad) {
        _dizin_ac(kayit);
        if (s) _dokum_al(*s, kayit, ad);
    }
    // The interface gone or the login page: the session goes back with the reason, 4.
    std::optional<int> dustu_mu(const QString& sebep) {
        bool dustu = true;
        try {
            dustu = _oturum_dustu_mu(*s) || _icerik_dustu_mu(*s) || !_velon_arayuzu_hazir(*s);
        } catch (...) {
        }
        if (!dustu) return std::nullopt;
        return _oturumu_tazele(s, sebep);
    }
    void bitir() {
        if (s && !indirme.isEmpty()) _indirme_klasoru_birak(*s, indirme);
        if (gecildi) {
            const QString ad = onceki_ad.isEmpty() ? QStringLiteral("?") : onceki_ad;
            try {
                if (!s) throw std::runtime_error("sürücü bırakıldı");
                if (_firma_sec_hizli(*s, ad, {}, onceki_id))
                    yaz(QStringLiteral("  [OK] önceki firmaya dönüldü (%1)").arg(ad));
                else
                    yaz(QStringLiteral("  [!] ÖNCEKİ FİRMA GERİ ALINAMADI — Velon'da şu an '%1' seçili olabilir, kontrol edin.").arg(firma));
            } catch (...) {
                yaz(QStringLiteral("  [!] ÖNCEKİ FİRMA GERİ ALINAMADI — Velon'daki seçili firmayı kontrol edin."));
            }
        }
        _birak(s);
    }
};

void arayuzu_bekle(Surucu& s) {
    const qint64 son = simdi_ms() + sure(DOGRULAMA_SN * 1000);
    while (!_velon_arayuzu_hazir(s) && simdi_ms() < son) uyu(sure(BAKIS_MS));
    uyu(sure(1500));
}

QJsonObject nesne(const Alanlar& alanlar) {
    QJsonObject o;
    for (const auto& [ad, deger] : alanlar) o.insert(ad, deger);
    return o;
}

// Step C; an exit code when the session went back.
std::optional<int> ortak_cerceve(Kosu& k, const QString& firma, const QString& donem, const QString& sirket_id) {
    Surucu& s = *k.s;
    try {
        _velon_penceresine_gec(s, 30);
    } catch (const ZamanAsimi&) {
        return _oturumu_tazele(k.s, QStringLiteral("Velon penceresi bulunamadı"));
    }
    if (!_velon_arayuzu_hazir(s)) return _oturumu_tazele(k.s, QStringLiteral("Velon arayüzü okunamıyor"));

    const SirketKutusu kutu = firma.isEmpty() ? _sirket_kutusu(s) : _sirket_kutusu_bekle(s, 20);
    if (!firma.isEmpty() && kutu.secenekler.isEmpty()) {
        k.dokum(QStringLiteral("musteri_kutusu_yok"));
        if (const auto kod = k.dustu_mu(QStringLiteral("Velon firma kutusu okunamıyor"))) return kod;
        durdur(QStringLiteral("DURDU: Velon'un sağ üstündeki firma kutusu okunamadı — Velon'da açık bir pencere/ekran onu kapatıyor "
                              "olabilir. Rapor alınmadı, Velon'da bir şey değişmedi. (Ekran dökümü: %1)")
                   .arg(k.kayit));
    }
    QString acik_ad = _acik_firma_adi(s, kutu);
    const bool yil_uygun = acik_yil_uygun(_donem_yili(s), donem);
    if (!firma.isEmpty() && !acik_ad.isEmpty() && firma_uyuyor(firma, acik_ad) && yil_uygun) {
        yaz(QStringLiteral("  [OK] zaten hedef firmada (%1)").arg(acik_ad));
    } else if (!firma.isEmpty()) {
        k.onceki_id = kutu.secili;
        k.onceki_ad = kutu_metni(kutu, kutu.secili);
        yaz(QStringLiteral("  … firma seçiliyor: ") + firma);
        k.gecildi = true;
        try {
            if (!_firma_sec_hizli(s, firma, donem, sirket_id)) _firma_sec_yap(s, firma, donem, sirket_id);
        } catch (const Durdurma&) {
            throw;
        } catch (const FirmaYok&) {
            durdur(QStringLiteral("DURDU: '%1' bu Velon hesabının müşteri listesinde bulunamadı — firmanın Velon'daki kısa adını "
                                  "Firma Yönetimi › 'Düzenle…' ile kontrol edin. Rapor alınmadı.")
                       .arg(firma));
        } catch (const std::exception& e) {
            _ust_belgeye_don(s);
            k.dokum(QStringLiteral("firma_gecisi"));
            if (const auto kod = k.dustu_mu(QStringLiteral("firma geçişi sırasında Velon oturumu düştü"))) return kod;
            durdur(QStringLiteral("DURDU: '%1' firmasına geçilemedi (%2) — rapor alınmadı, Velon'da bir şey değişmedi. (Ekran "
                                  "dökümü: %3)")
                       .arg(firma, hata_yazisi(e), k.kayit));
        }
        _ust_belgeye_don(s);
        qint64 son = simdi_ms() + sure(DOGRULAMA_SN * 1000);
        for (;;) {
            acik_ad = _acik_firma_adi(s);
            if ((!acik_ad.isEmpty() && firma_uyuyor(firma, acik_ad)) || simdi_ms() >= son) break;
            uyu(sure(BAKIS_MS));
        }
        if (acik_ad.isEmpty() || !firma_uyuyor(firma, acik_ad))
            durdur(QStringLiteral("DURDU: firma geçişi DOĞRULANAMADI (ekranda: %1) — rapor alınmadı.")
                       .arg(acik_ad.isEmpty() ? QStringLiteral("?") : acik_ad));
        if (!donem.isEmpty()) {
            QString yil;
            son = simdi_ms() + sure(DOGRULAMA_SN * 1000);
            for (;;) {
                yil = _donem_yili(s);
                if (yil == donem || simdi_ms() >= son) break;
                uyu(sure(BAKIS_MS));
            }
            if (yil != donem)
                durdur(donem_acilamadi_metni(donem, yil, QStringLiteral("Rapor alınmadı.")));
            yaz(QStringLiteral("  [OK] dönem: ") + donem);
        }
    } else {
        yaz(QStringLiteral("  Açık firma: %1 — rapor bu firmadan alınacak.").arg(acik_ad.isEmpty() ? QStringLiteral("(okunamadı)") : acik_ad));
    }
    const QString acik_yil = _donem_yili(s);
    if (!firma.isEmpty() && !acik_yil_uygun(acik_yil, donem))
        yaz(QStringLiteral("  [!] Velon'da %1 dönemi açılamadı — rapor %2 döneminden alınıyor")
                .arg(hedef_yil_coz(donem), acik_yil.isEmpty() ? QStringLiteral("?") : acik_yil));
    yaz(QStringLiteral("  açık dönem: ") + (acik_yil.isEmpty() ? QStringLiteral("?") : acik_yil));
    return std::nullopt;
}

// One part of a standard download (step E3); an exit code when the session went back.
std::optional<int> parca_indir(Kosu& k, const RaporEkrani& e, const RaporParcasi& p, const QString& hedef, Alanlar alanlar,
                               EsanlamGruplari gruplar, const QStringList& fis_tipi, const QString& acik_ad) {
    Surucu& s = *k.s;
    _ekrani_ac(s, e.ipucu, p.etiket);
    // The form.
    QString form = e.form;
    bool var = false;
    const qint64 son = simdi_ms() + sure(FORM_SN * 1000);
    for (;;) {
        if (e.form.isEmpty()) form = _form_bul(s);
        var = !form.isEmpty() && _form_var(s, form);
        if (var || simdi_ms() >= son) break;
        uyu(sure(FORM_YOKLAMA_MS));
    }
    if (!var) {
        k.dokum(QStringLiteral("form_yok"));
        if (const auto kod = k.dustu_mu(QStringLiteral("rapor ekranı açılırken Velon oturumu düştü"))) return kod;
        durdur(QStringLiteral("DURDU: '%1' formu gelmedi — Velon ekranı değişmiş olabilir. (Ekran dökümü: %2)").arg(p.etiket, k.kayit));
    }
    // The choice.
    if (!p.secim.isEmpty()) {
        const QString okunan = _secim_metni(s, p.secim);
        if (okunan != p.secim) {
            k.dokum(QStringLiteral("secim_yok"));
            durdur(QStringLiteral("DURDU: '%1' ekranında '%2' seçeneği bulunamadı — 'Rapor' düğmesine basılmadı. (Ekran dökümü: %3)")
                       .arg(p.etiket, p.secim, k.kayit));
        }
        yaz(QStringLiteral("  [OK] Tür: ") + okunan);
    }
    // The report type.
    QString tur;
    for (const QString& t : e.turler) {
        const QJsonObject c = _form_kur(s, form, {{REPORT_TYPE, t}});
        if (c.contains(QStringLiteral("_hata"))) durdur(QStringLiteral("DURDU: form doldurulamadı (%1)").arg(c.value(QStringLiteral("_hata")).toString()));
        if (c.value(REPORT_TYPE).toString() == t) {
            tur = t;
            break;
        }
    }
    if (tur.isEmpty()) durdur(QStringLiteral("DURDU: Rapor Türü EXCEL'e çevrilemedi — 'Rapor' düğmesine basılmadı."));
    // Dates, synonyms, the fields, voucher types.
    _tarihleri_doneme_kirp(s, alanlar, gruplar);
    if (!gruplar.isEmpty()) _esanlam_coz(s, e, form, alanlar, gruplar, k.kayit);
    if (!alanlar.isEmpty()) {
        const QJsonObject c = _form_kur(s, form, nesne(alanlar));
        if (c.contains(QStringLiteral("_hata"))) durdur(QStringLiteral("DURDU: form doldurulamadı (%1)").arg(c.value(QStringLiteral("_hata")).toString()));
    }
    if (!fis_tipi.isEmpty()) _fis_tipi_kur(s, e.fis_tipi, fis_tipi, _dizin_ac(k.kayit));
    // Read back without writing.
    QJsonObject okuma = nesne(alanlar);
    okuma.insert(REPORT_TYPE, tur);
    const QJsonObject geri = _form_kur(s, form, okuma, true);
    if (geri.contains(QStringLiteral("_hata"))) durdur(QStringLiteral("DURDU: form doldurulamadı (%1)").arg(geri.value(QStringLiteral("_hata")).toString()));
    if (geri.value(REPORT_TYPE).toString() != tur)
        durdur(QStringLiteral("DURDU: Rapor Türü seçimi tutmadı (ekranda: %1) — 'Rapor' düğmesine basılmadı.").arg(tirnakli(geri.value(REPORT_TYPE))));
    const QJsonObject istenen = nesne(alanlar);
    for (auto it = istenen.constBegin(); it != istenen.constEnd(); ++it)
        if (geri.value(it.key()) != it.value())
            durdur(QStringLiteral("DURDU: '%1' alanı yazılamadı (ekranda: %2) — 'Rapor' düğmesine basılmadı.").arg(it.key(), tirnakli(geri.value(it.key()))));

    // The download.
    if (k.indirme.isEmpty()) k.indirme = _indirme_klasoru_kur(s);
    const DosyaDurumu once = _dosya_durumu(k.indirme);
    if (!_rapor_dugmesine_bas(s)) durdur(QStringLiteral("DURDU: 'Rapor' düğmesi bulunamadı."));
    yaz(QStringLiteral("  … rapor istendi — Velon oluşturup indirecek (Rapor Takip)"));
    QString secilen;
    QString son_pano;
    const qint64 bitis = simdi_ms() + sure(_RAPOR_SN * 1000);
    while (secilen.isEmpty() && simdi_ms() < bitis) {
        uyu(sure(INDIRME_YOKLAMA_MS));
        const DosyaDurumu simdi = _dosya_durumu(k.indirme);
        const QString aday = yeni_indirilen(once, simdi);
        if (!aday.isEmpty()) {
            uyu(sure(BOYUT_BEKLEME_MS));
            const qint64 boyut = _dosya_durumu(k.indirme).value(aday, -1);
            if (boyut > 0 && boyut == simdi.value(aday)) {
                secilen = QDir(k.indirme).filePath(aday);
                break;
            }
            continue;
        }
        if (const std::optional<Pano> pano = _pano(s)) {
            if (pano->hata > 0) durdur(QStringLiteral("DURDU: Velon rapor HATASI bildirdi:\n  ") + pano->metin.right(250));
            if (pano->metin != son_pano) {
                son_pano = pano->metin;
                const QString satir = pano->metin.trimmed().section(QLatin1Char('\n'), -1).trimmed();
                if (!satir.isEmpty()) yaz(QStringLiteral("  pano: ") + satir.left(110));
            }
        }
    }
    if (secilen.isEmpty())
        durdur(QStringLiteral("DURDU: rapor dosyası inmedi (süre doldu). İndirilenler klasörünü ve Velon penceresindeki Rapor Takip'i "
                              "kontrol edin."));
    const QString kucuk = secilen.toLower();
    if (!kucuk.endsWith(QLatin1String(".xls")) && !kucuk.endsWith(QLatin1String(".xlsx")))
        durdur(QStringLiteral("DURDU: Excel yerine başka tür indi: %1 — ekran değişmiş olabilir.").arg(QDir::toNativeSeparators(secilen)));
    // Placement: never over an existing file.
    QString hedef_parca = hedef;
    if (hedef_parca.isEmpty() && QFileInfo(k.indirme).fileName().startsWith(QLatin1String(INDIRME_ONEKI)))
        hedef_parca = _indirilenler_dizini();
    QString yol = hedef_yolu_kur(hedef_parca, QFileInfo(secilen).fileName());
    if (yol.isEmpty() || QFileInfo(yol).absoluteFilePath() == QFileInfo(secilen).absoluteFilePath()) {
        yol = secilen;
    } else {
        if (const QString neden = altyapi::klasor_olustur(QFileInfo(yol).absolutePath()); !neden.isEmpty())
            durdur(QStringLiteral("DURDU: indirilen dosya hedefe taşınamadı: %1 — %2").arg(QDir::toNativeSeparators(yol), neden));
        if (!QFile::rename(secilen, yol)) {
            if (!QFile::copy(secilen, yol)) durdur(QStringLiteral("DURDU: indirilen dosya hedefe taşınamadı: %1").arg(QDir::toNativeSeparators(yol)));
            QFile::remove(secilen);
        }
    }
    yaz(QStringLiteral("[OK] %1 indirildi (%2)").arg(p.etiket, acik_ad));
    yaz(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(yol));
    return std::nullopt;
}

} // namespace

const QMap<QString, RaporEkrani>& RAPOR_EKRANLARI() {
    static const QMap<QString, RaporEkrani> t = [] {
        QMap<QString, RaporEkrani> m;
        auto ekle = [&](const char* tur, const QString& etiket, const QString& ipucu, const QString& form) -> RaporEkrani& {
            RaporEkrani e;
            e.etiket = etiket;
            e.ipucu = ipucu;
            e.form = form;
            return m[QString::fromLatin1(tur)] = e;
        };
        auto ozel = [&](const char* tur, const QString& etiket, const char* ad) { ekle(tur, etiket, {}, {}).ozel = QString::fromLatin1(ad); };
        ekle("hesap-plani", QStringLiteral("Hesap Planı Listesi"), QStringLiteral("raporMuhasebeHesapKarti.do"), QStringLiteral("raporKebirForm"));
        ekle("muavin", QStringLiteral("Muavin Defter"), QStringLiteral("raporMizanDetayHazirla.do"), QStringLiteral("raporMizanDetayForm"));
        RaporEkrani& mizan = ekle("mizan", QStringLiteral("Mizan"), QStringLiteral("raporMizanHazirla.do"), QStringLiteral("raporMizanForm"));
        mizan.esanlam = {{QStringLiteral("TARIH_ILK"), {QStringLiteral("TARIH_ILK"), QStringLiteral("tarih_bas")}},
                         {QStringLiteral("TARIH_SON"), {QStringLiteral("TARIH_SON"), QStringLiteral("tarih_bit")}}};
        mizan.tarih_kesfet = true;
        mizan.fis_tipi = QStringLiteral("fis_tipi");
        RaporEkrani& yev = ekle("yevmiye", QStringLiteral("Yevmiye Defteri"), QStringLiteral("raporYevmiye.do"), QStringLiteral("REPFORM"));
        yev.esanlam = {{QStringLiteral("TARIH_ILK"), {QStringLiteral("P_FIS_TARIHI_ILK"), QStringLiteral("tarih_bas")}},
                       {QStringLiteral("TARIH_SON"), {QStringLiteral("P_FIS_TARIHI_SON"), QStringLiteral("tarih_bit")}}};
        const QStringList dokum_turleri{QStringLiteral("XLSX"), QStringLiteral("EXC"), QStringLiteral("LIST")};
        RaporEkrani& gelir = ekle("fis-dokumu-gelir", QStringLiteral("Fiş Dökümü (Gelir)"), QStringLiteral("raporIFisDokum.do"), {});
        gelir.secim = QStringLiteral("Gelir");
        gelir.turler = dokum_turleri;
        RaporEkrani& gider = ekle("fis-dokumu-gider", QStringLiteral("Fiş Dökümü (Gider)"), QStringLiteral("raporIFisDokum.do"), {});
        gider.secim = QStringLiteral("Gider");
        gider.turler = dokum_turleri;
        RaporEkrani& dokum = ekle("fis-dokumu", QStringLiteral("Fiş Dökümü"), QStringLiteral("raporIFisDokum.do"), {});
        dokum.turler = dokum_turleri;
        dokum.parcalar = {{QStringLiteral("Gelir"), QStringLiteral("Fiş Dökümü (Gelir)"), QStringLiteral("fis-dokumu-gelir.xlsx")},
                          {QStringLiteral("Gider"), QStringLiteral("Fiş Dökümü (Gider)"), QStringLiteral("fis-dokumu-gider.xlsx")}};
        ozel("isletme-detay", QStringLiteral("Fiş detayları"), "isletme_detay");
        ozel("hizli-fis", QStringLiteral("Hızlı Fiş aktarımı"), "hizli_fis");
        ozel("beyanname-takip", QStringLiteral("GİB Beyanname Takibi"), "beyanname_takip");
        ozel("entegrasyon", QStringLiteral("Akıllı Entegrasyon"), "entegrasyon");
        ozel("gib-api-anahtari", QStringLiteral("SM/SMMM Bilgileri"), "api_anahtari");
        ozel("velon-sifreleri", QStringLiteral("Şifre listeleri"), "velon_sifreleri");
        ozel("hesap-ekle", QStringLiteral("Hesap Planı Aktar"), "hesap_ekle");
        return m;
    }();
    return t;
}

QMap<QString, OzelIs>& ozel_isler() {
    static QMap<QString, OzelIs> m = [] {
        QMap<QString, OzelIs> t;
        // The chart import: the target is the CSV uploaded.
        t.insert(QStringLiteral("hesap_ekle"), [](std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit, const EkAlanlar&) {
            const HesapAktarimi a = _hesap_plani_aktar(s, hedef, kayit);
            OzelSonuc r;
            if (a.kod != 0) r.kod = a.kod;
            r.ozet = a.ozet;
            r.yol = hedef;
            return r;
        });
        // The two secret readers: the target is their sealed result file.
        const auto sifre = [](SifreSonucu (*is)(std::unique_ptr<Surucu>&, const QString&, const QString&)) {
            return [is](std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit, const EkAlanlar&) {
                const SifreSonucu y = is(s, hedef, kayit);
                OzelSonuc r;
                if (y.kod != 0) r.kod = y.kod;
                r.ozet = y.ozet;
                r.yol = y.yol;
                return r;
            };
        };
        // The business-ledger detail: the target is the JSON written.
        t.insert(QStringLiteral("isletme_detay"), [](std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit, const EkAlanlar& ek) {
            QString yil;
            for (const auto& [ad, deger] : ek)
                if (ad == QLatin1String("YIL")) yil = deger;
            const IsletmeDetaySonucu y = _isletme_detay_topla(s, hedef, kayit, yil);
            return OzelSonuc{y.kod, y.ozet, y.yol};
        });
        // The quick-voucher upload: the target is the CSV uploaded.
        t.insert(QStringLiteral("hizli_fis"), [](std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit, const EkAlanlar& ek) {
            bool kuru = false, listesiz = false;
            for (const auto& [ad, deger] : ek) {
                if (ad == QLatin1String("KURU")) kuru = deger == QLatin1String("1");
                if (ad == QLatin1String("LISTESIZ")) listesiz = deger == QLatin1String("1");
            }
            const HizliFisSonucu y = _hizli_fis_yukle(s, hedef, kayit, kuru, listesiz);
            return OzelSonuc{y.kod, y.ozet, hedef};
        });
        // The smart integration run over the plan's companies.
        t.insert(QStringLiteral("entegrasyon"), &_entegrasyon);
        t.insert(QStringLiteral("api_anahtari"), sifre(&_api_anahtari_oku));
        // Declaration tracking: the target is its output folder.
        t.insert(QStringLiteral("beyanname_takip"), &_beyanname_takip);
        t.insert(QStringLiteral("velon_sifreleri"), sifre(&_velon_sifreleri_oku));
        return t;
    }();
    return m;
}

bool tarih_alanlari_kirp(Alanlar& alanlar, const QString& bas, const QString& bit) {
    qsizetype ilk = -1, son = -1;
    for (qsizetype i = 0; i < alanlar.size(); ++i) {
        if (!tarih_mi(alanlar[i].second)) continue;
        if (ilk < 0 && bas_adi(alanlar[i].first)) ilk = i;
        else if (son < 0 && bit_adi(alanlar[i].first)) son = i;
    }
    if (ilk < 0 && son < 0) return false;
    const QString eski_ilk = ilk >= 0 ? alanlar[ilk].second : QString();
    const QString eski_son = son >= 0 ? alanlar[son].second : QString();
    const QPair<QString, QString> k = donem_icine_kirp(eski_ilk, eski_son, bas, bit);
    bool degisti = false;
    for (auto& [ad, deger] : alanlar) {
        if (!tarih_mi(deger)) continue;
        if (ilk >= 0 && bas_adi(ad) && k.first != eski_ilk && !k.first.isEmpty()) {
            degisti = degisti || deger != k.first;
            deger = k.first;
        } else if (son >= 0 && bit_adi(ad) && !bas_adi(ad) && k.second != eski_son && !k.second.isEmpty()) {
            degisti = degisti || deger != k.second;
            deger = k.second;
        }
    }
    return degisti;
}

void _tarihleri_doneme_kirp(Surucu& s, Alanlar& alanlar, EsanlamGruplari& gruplar) {
    if (alanlar.isEmpty()) return;
    const std::optional<QPair<QString, QString>> donem = _isl_donem(s);
    if (!donem || donem->first.isEmpty() || donem->second.isEmpty()) return;
    if (!tarih_alanlari_kirp(alanlar, donem->first, donem->second)) return;
    for (auto it = gruplar.begin(); it != gruplar.end(); ++it)
        for (const QString& ad : it->first) {
            const auto bulunan = std::find_if(alanlar.begin(), alanlar.end(), [&](const auto& a) { return a.first == ad; });
            if (bulunan != alanlar.end()) {
                it->second = bulunan->second;
                break;
            }
        }
    yaz(QStringLiteral("  [!] Tarih aralığı Velon'un açık dönemine (%1–%2) uyduruldu.").arg(donem->first, donem->second));
}

void _esanlam_coz(Surucu& s, const RaporEkrani& ekran, const QString& form, Alanlar& alanlar, const EsanlamGruplari& gruplar,
                  const QString& kayit_dizini) {
    QJsonObject yoklama;
    QSet<QString> grup_adlari;
    for (const auto& g : gruplar)
        for (const QString& ad : g.first) {
            yoklama.insert(ad, QString());
            grup_adlari.insert(ad);
        }
    const QJsonObject var = _form_kur(s, form, yoklama, true);
    Alanlar yeni;
    for (const auto& a : alanlar)
        if (!grup_adlari.contains(a.first)) yeni.append(a);
    QStringList eksik;
    for (auto it = gruplar.constBegin(); it != gruplar.constEnd(); ++it) {
        bool bulundu = false;
        for (const QString& ad : it->first)
            if (var.contains(ad) && !var.value(ad).isNull()) {
                yeni.append({ad, it->second});
                bulundu = true;
            }
        if (!bulundu) eksik << it.key();
    }
    if (!eksik.isEmpty()) {
        const bool yalniz_tarih = std::all_of(eksik.begin(), eksik.end(), [](const QString& e) {
            return e == QLatin1String("TARIH_ILK") || e == QLatin1String("TARIH_SON");
        });
        const QStringList tarihler = ekran.tarih_kesfet && yalniz_tarih ? _tarih_alanlari(s) : QStringList();
        if (tarihler.size() >= 2) {
            for (const QString& e : eksik) yeni.append({e == QLatin1String("TARIH_ILK") ? tarihler.at(0) : tarihler.at(1), gruplar.value(e).second});
            yaz(QStringLiteral("  [OK] tarih alanları: %1 · %2").arg(tarihler.at(0), tarihler.at(1)));
        } else {
            _dizin_ac(kayit_dizini);
            _dokum_al(s, kayit_dizini, QStringLiteral("alan_yok"));
            durdur(QStringLiteral("DURDU: '%1' ekranında %2 alanı bulunamadı — 'Rapor' düğmesine basılmadı. (Ekran dökümü: %3)")
                       .arg(ekran.etiket, eksik.join(QStringLiteral(", ")), kayit_dizini));
        }
    }
    alanlar = yeni;
}

int rapor_indir(const QString& tur, const QString& hedef, const QString& firma, const QString& donem, const QString& sirket_id,
                const EkAlanlar& ek) {
    // A. Before the session is touched.
    if (!RAPOR_EKRANLARI().contains(tur)) durdur(QStringLiteral("DURDU: bilinmeyen rapor türü: ") + tur);
    const RaporEkrani& e = RAPOR_EKRANLARI()[tur];
    QStringList fis_tipi;
    Alanlar alanlar;
    for (const auto& [ad, deger] : ek) {
        if (ad == QLatin1String("FIS_TIPI")) {
            for (const QString& p : deger.split(QLatin1Char(',')))
                if (!p.trimmed().isEmpty()) fis_tipi << p.trimmed();
            continue;
        }
        alanlar.append({ad, deger});
    }
    if (!fis_tipi.isEmpty() && e.fis_tipi.isEmpty())
        durdur(QStringLiteral("DURDU: '%1' raporunda fiş tipi seçimi desteklenmiyor.").arg(e.etiket));
    if (!e.ozel.isEmpty() && !ozel_isler().contains(e.ozel)) durdur(HENUZ_YOK);
    EsanlamGruplari gruplar;
    if (!e.esanlam.isEmpty() && !alanlar.isEmpty()) {
        Alanlar acik;
        for (const auto& [ad, deger] : alanlar) {
            const QStringList adlar = e.esanlam.value(ad, {ad});
            for (const QString& a : adlar) acik.append({a, deger});
            if (adlar.size() >= 2) gruplar.insert(ad, {adlar, deger});
        }
        alanlar = acik;
    }

    // B. The session.
    RaporOturumu o = _rapor_oturumu();
    if (o.kod != 0 || !o.surucu) {
        _birak(o.surucu);
        return o.kod != 0 ? o.kod : OTURUM_PENCERE_YOK;
    }
    Kosu k;
    k.s = std::move(o.surucu);
    k.tur = tur;
    k.firma = firma;
    k.kayit = _rapor_kayit_dizini(tur);
    int kod = 0;
    try {
        // C.
        if (const std::optional<int> c = ortak_cerceve(k, firma, donem, sirket_id)) {
            k.bitir();
            return *c;
        }
        const QString acik_ad = _acik_firma_adi(*k.s);
        if (!e.ozel.isEmpty()) {
            // D.
            const bool bekler = e.ozel == QLatin1String("hizli_fis") || e.ozel == QLatin1String("hesap_ekle") ||
                                e.ozel == QLatin1String("isletme_detay");
            if (bekler && k.gecildi) arayuzu_bekle(*k.s);
            const OzelSonuc r = ozel_isler().value(e.ozel)(k.s, hedef, k.kayit, ek);
            if (r.kod) {
                kod = *r.kod;
            } else if (bekler) {
                yaz(QStringLiteral("[OK] %1 (%2)").arg(r.ozet, acik_ad));
                yaz(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(e.ozel == QLatin1String("isletme_detay") ? r.yol : hedef));
            } else {
                yaz(QStringLiteral("[OK] ") + r.ozet);
                yaz(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(r.yol));
            }
        } else {
            // E.
            const QList<RaporParcasi> parcalar = e.parcalar.isEmpty() ? QList<RaporParcasi>{{e.secim, e.etiket, {}}} : e.parcalar;
            if (k.gecildi) arayuzu_bekle(*k.s);
            const QString klasor = hedef.isEmpty() ? _indirilenler_dizini() : hedef;
            for (qsizetype i = 0; i < parcalar.size() && kod == 0; ++i) {
                if (i > 0) uyu(sure(PARCA_ARASI_MS));
                const QString parca_hedefi = e.parcalar.isEmpty() ? hedef : QDir(klasor).filePath(parcalar[i].dosya);
                if (const auto c = parca_indir(k, e, parcalar[i], parca_hedefi, alanlar, gruplar, fis_tipi, acik_ad)) kod = *c;
            }
            if (kod == 0 && !e.parcalar.isEmpty()) yaz(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(klasor));
        }
    } catch (...) {
        k.bitir();
        throw;
    }
    // H.
    k.bitir();
    return kod;
}

} // namespace velon_robot
