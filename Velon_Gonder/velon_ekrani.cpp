#include "Velon_Gonder/velon_ekrani.h"
#include "Altyapi/sistem_nedeni.h"

#include "Cekirdek/hizmet/ayarlar.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <mutex>

namespace velon_robot {

namespace {

// A stand-in result of a finder whose search found what it read (the element is not used).
const Oge BULUNDU{QStringLiteral("kalemto-okundu")};

QString hata_metni(const std::exception& e) {
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    if (const auto* f = dynamic_cast<const FirmaYok*>(&e)) return f->mesaj();
    return QString::fromUtf8(e.what());
}

SirketKutusu kutu_jsondan(const QJsonValue& v) {
    SirketKutusu k;
    if (!v.isObject()) return k;
    const QJsonObject o = v.toObject();
    k.secili = o.value(QStringLiteral("secili")).toString();
    for (const QJsonValue& p : o.value(QStringLiteral("secenekler")).toArray()) {
        const QJsonArray a = p.toArray();
        k.secenekler.append({a.at(0).toString(), a.at(1).toString()});
    }
    return k;
}

QStringList metinler(const QJsonValue& v) {
    QStringList l;
    for (const QJsonValue& x : v.toArray()) l << x.toString();
    return l;
}

// Reads the box and leaves the driver in the frame that holds it (the top document when none).
SirketKutusu kutuyu_oku_kal(Surucu& s) {
    SirketKutusu kutu;
    if (const std::optional<QJsonValue> v = _ilk_belgede(s, betik_metni(QStringLiteral("sirket_kutusu")))) kutu = kutu_jsondan(*v);
    return kutu;
}

// Polls `kosul` every `aralik_ms` until it holds or the (scaled) limit passes; whether it held.
bool bekle(int sinir_ms, int aralik_ms, const std::function<bool()>& kosul) {
    const qint64 son = simdi_ms() + sure(sinir_ms);
    for (;;) {
        if (kosul()) return true;
        if (simdi_ms() >= son) return false;
        uyu(sure(aralik_ms));
    }
}

const QSet<QString>& hukuki_kelimeler() {
    static const QSet<QString> k{QStringLiteral("AS"),     QStringLiteral("VE"),      QStringLiteral("IHR"),
                                 QStringLiteral("ITH"),    QStringLiteral("LTD"),     QStringLiteral("SAN"),
                                 QStringLiteral("STI"),    QStringLiteral("TIC"),     QStringLiteral("ANONIM"),
                                 QStringLiteral("SANAYI"), QStringLiteral("SIRKET"),  QStringLiteral("LIMITED"),
                                 QStringLiteral("SIRKETI"), QStringLiteral("TICARET"), QStringLiteral("A.S.")};
    return k;
}

} // namespace

// --- Addresses ---------------------------------------------------------------------------

VelonAdresleri velon_adresleri() {
    if (const std::optional<TestAdresleri> t = test_adresleri()) return {t->giris, t->uygulama};
    static std::once_flag bir;
    static VelonAdresleri ayarli;
    std::call_once(bir, [] {
        auto oku = [](const char* anahtar, const QString& varsayilan) {
            QString a;
            try {
                const altyapi::Json v = cekirdek::ayarlar::deger(QString::fromLatin1(anahtar));
                if (v.is_string()) a = QString::fromStdString(v.get<std::string>()).trimmed();
            } catch (...) {
            }
            while (a.endsWith(QLatin1Char('/'))) a.chop(1);
            const QUrl u(a, QUrl::StrictMode);
            return a.isEmpty() || !u.isValid() || u.host().isEmpty() ? varsayilan : a;
        };
        ayarli = {oku("velon_giris_adresi", VARSAYILAN_VELON_ADRESLERI.giris),
                  oku("velon_uygulama_adresi", VARSAYILAN_VELON_ADRESLERI.uygulama)};
    });
    return ayarli;
}

QString GIRIS_URL() { return velon_adresleri().giris + QStringLiteral("/VELONSSO/giris.erp"); }

// --- Names -------------------------------------------------------------------------------

QString _firma_kat(const QString& ad) {
    QString k = _kat(ad);
    k.replace(QLatin1Char('_'), QLatin1Char(' '));
    return k.simplified();
}

bool firma_uyuyor(const QString& hedef, const QString& secenek) {
    const QString a = _firma_kat(hedef);
    const QString b = _firma_kat(secenek);
    if (a.isEmpty() || b.isEmpty()) return false;
    return a.contains(b) || b.contains(a);
}

QStringList _ilk_kelimeler(const QString& ad, int adet) {
    QStringList l;
    for (const QString& k : _firma_kat(ad).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (l.size() >= adet) break;
        if (k.size() > 1 && !hukuki_kelimeler().contains(k)) l << k;
    }
    return l;
}

QPair<QStringList, QStringList> firma_adaylari(const QString& hedef, const QStringList& secenekler, int adet) {
    QStringList tam, ilk;
    for (const QString& s : secenekler)
        if (firma_uyuyor(hedef, s)) tam << s;
    const QStringList hk = _ilk_kelimeler(hedef, adet);
    if (!hk.isEmpty()) {
        for (const QString& s : secenekler) {
            const QStringList sk = _ilk_kelimeler(s, adet);
            if (sk.isEmpty()) continue;
            const qsizetype n = qMin(hk.size(), sk.size());
            if (hk.mid(0, n) == sk.mid(0, n)) ilk << s;
        }
    }
    return {tam, ilk};
}

QString firma_esles(const QString& hedef, const QStringList& secenekler, int adet) {
    const auto [tam, ilk] = firma_adaylari(hedef, secenekler, adet);
    if (tam.size() == 1) return tam.first();
    if (tam.size() > 1) return {};
    return ilk.size() == 1 ? ilk.first() : QString();
}

QString banner_firmasi(const QString& banner) {
    static const QRegularExpression r(QStringLiteral("Şu an(.*?)şirketinin"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = r.match(banner);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

bool ad_listesi_mi(const QStringList& secenekler, double esik) {
    if (secenekler.isEmpty()) return false;
    qsizetype harfli = 0;
    for (const QString& s : secenekler)
        if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); })) ++harfli;
    return double(harfli) >= esik * double(secenekler.size());
}

QStringList musteri_kutusunu_sec(const QList<AcilirKutu>& kutular, const QString& banner_firma) {
    if (!banner_firma.isEmpty())
        for (const AcilirKutu& k : kutular)
            if (!k.secili.isEmpty() && firma_uyuyor(banner_firma, k.secili)) return k.secenekler;
    const QStringList* en_uzun = nullptr;
    for (const AcilirKutu& k : kutular) {
        const bool tarih = std::all_of(k.secenekler.begin(), k.secenekler.end(),
                                       [](const QString& s) { return s.contains(QLatin1Char('/')); });
        if (tarih || !ad_listesi_mi(k.secenekler)) continue;
        if (!en_uzun || k.secenekler.size() > en_uzun->size()) en_uzun = &k.secenekler;
    }
    return en_uzun ? *en_uzun : QStringList();
}

QString kutu_metni(const SirketKutusu& kutu, const QString& kimlik) {
    for (const auto& [deger, metin] : kutu.secenekler)
        if (deger == kimlik) return metin;
    return {};
}

bool kimlik_gecerli_mi(const SirketKutusu& kutu, const QString& kimlik, const QString& hedef) {
    if (kimlik.isEmpty()) return false;
    for (const auto& [deger, metin] : kutu.secenekler)
        if (deger == kimlik) return firma_uyuyor(hedef, metin);
    return false;
}

// --- Menu, addresses, years --------------------------------------------------------------

QString _menu_etiketi(const QString& ham) {
    static const QRegularExpression etiket(QStringLiteral("<[^>]*>"));
    QString s = ham;
    s.replace(etiket, QStringLiteral(" "));
    s.replace(QLatin1String("&rsaquo;"), QLatin1String(" "));
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    s = s.trimmed();
    while (s.startsWith(QLatin1Char('|'))) s = s.mid(1).trimmed();
    return s.simplified();
}

QString menu_adresi_bul(const QList<QPair<QString, QString>>& menu, const QString& etiket) {
    const QString aranan = _kat(etiket);
    if (aranan.isEmpty()) return {};
    for (const auto& [ham, adres] : menu) {
        const QString a = adres.trimmed();
        if (a.isEmpty() || a.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) continue;
        if (_kat(_menu_etiketi(ham)) == aranan) return adres;
    }
    return {};
}

bool velon_uygulamasi_mi(const QString& adres) {
    const QString a = adres.trimmed().toLower();
    if (a.isEmpty()) return false;
    const VelonAdresleri v = velon_adresleri();
    // A host with its port: the two hosts of a Velon on this machine differ only by port.
    auto konak = [](const QString& u) -> QString {
        const QUrl url(u);
        return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
    };
    const QString bu = konak(a);
    if (bu == konak(v.giris)) return false;
    if (a.contains(QLatin1String("ssogiris"))) return false;
    if (a.contains(QLatin1String("/velon/giris.do"))) return false;
    return bu == konak(v.uygulama) || a.contains(QLatin1String("/velon/")) || a.contains(QLatin1String("velon.do"));
}

QString hedef_yil_coz(const QString& donem, const QDate& bugun) {
    const QString d = donem.trimmed();
    return d.isEmpty() ? QString::number(bugun.year()) : d;
}

bool acik_yil_uygun(const QString& acik_yil, const QString& donem, const QDate& bugun) {
    if (acik_yil.trimmed().isEmpty()) return donem.trimmed().isEmpty();
    return acik_yil.trimmed() == hedef_yil_coz(donem, bugun);
}

QString baslik_yili(const QString& baslik) {
    static const QRegularExpression r(QStringLiteral("\\[\\s*(\\d{4})\\s*\\]"));
    const QRegularExpressionMatch m = r.match(baslik);
    return m.hasMatch() ? m.captured(1) : QString();
}

// --- On the driver -----------------------------------------------------------------------

void _frame_gez(Surucu& s, const std::function<void(const CerceveYolu&)>& islem, int derinlik) {
    try {
        s.ust_belgeye();
    } catch (...) {
        return;
    }
    _cerceve_yuru(
        s,
        [&](const CerceveYolu& yol) {
            islem(yol);
            return false;
        },
        derinlik);
    _ust_belgeye_don(s);
}

QList<AcilirKutu> _acilir_kutular(Surucu& s) {
    QList<AcilirKutu> l;
    for (const QJsonValue& belge : _her_belgede(s, betik_metni(QStringLiteral("acilir_kutular")))) {
        for (const QJsonValue& v : belge.toArray()) {
            const QJsonObject o = v.toObject();
            AcilirKutu k{metinler(o.value(QStringLiteral("secenekler"))), o.value(QStringLiteral("secili")).toString()};
            if (k.secenekler.size() >= 2) l.append(k);
        }
    }
    return l;
}

QString _banner(Surucu& s) {
    static const QRegularExpression r(QStringLiteral("Şu an [\\s\\S]{0,200}?çalışıyorsunuz![\\s\\S]{0,80}"));
    for (const QString& t : _pencere_metinleri(s)) {
        const QRegularExpressionMatch m = r.match(t);
        if (m.hasMatch()) return m.captured(0).simplified();
    }
    return {};
}

namespace {
QStringList firma_listesi_(Surucu& s, const QString& banner) {
    return musteri_kutusunu_sec(_acilir_kutular(s), banner_firmasi(banner));
}
} // namespace

QStringList _firma_listesi(Surucu& s) { return firma_listesi_(s, _banner(s)); }

bool _velon_arayuzu_hazir(Surucu& s) {
    const QString banner = _banner(s);
    return !banner.isEmpty() || !firma_listesi_(s, banner).isEmpty();
}

HesapIpuclari _hesap_kimligi(Surucu& s) {
    static const QRegularExpression uye(QStringLiteral("Üye\\s*(?:No|Numaras[ıi])\\s*[:\\s]\\s*(\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression kullanici(QStringLiteral("Kullanıcı\\s*Ad[ıi]\\s*[:\\s]\\s*(\\S+)"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::UseUnicodePropertiesOption);
    const QString metin = _pencere_metinleri(s).join(QLatin1Char(' '));
    HesapIpuclari h;
    if (const QRegularExpressionMatch m = uye.match(metin); m.hasMatch()) h.insert(QStringLiteral("uye_no"), m.captured(1));
    if (const QRegularExpressionMatch m = kullanici.match(metin); m.hasMatch())
        h.insert(QStringLiteral("kullanici"), m.captured(1));
    return h;
}

SirketKutusu _sirket_kutusu(Surucu& s) {
    SirketKutusu kutu;
    if (const std::optional<QJsonValue> v = _ilk_sonuc(s, betik_metni(QStringLiteral("sirket_kutusu")))) kutu = kutu_jsondan(*v);
    return kutu;
}

SirketKutusu _sirket_kutusu_bekle(Surucu& s, double sure_sn) {
    SirketKutusu k;
    bekle(int(sure_sn * 1000), 700, [&] {
        k = _sirket_kutusu(s);
        return !k.secenekler.isEmpty();
    });
    return k;
}

QString _acik_firma_adi(Surucu& s, const std::optional<SirketKutusu>& kutu) {
    const SirketKutusu k = kutu ? *kutu : _sirket_kutusu(s);
    if (!k.secili.isEmpty()) {
        const QString metin = kutu_metni(k, k.secili);
        if (!metin.isEmpty()) return metin;
    }
    try {
        const QString baslik = s.baslik();
        const qsizetype i = baslik.indexOf(QLatin1Char('['));
        return (i < 0 ? baslik : baslik.left(i)).trimmed();
    } catch (...) {
        return {};
    }
}

QString _donem_yili(Surucu& s) {
    try {
        return baslik_yili(s.baslik());
    } catch (...) {
        return {};
    }
}

QStringList _donem_yillari(Surucu& s) {
    QStringList yillar;
    static const QRegularExpression dort(QStringLiteral("(?:^|\\D)(\\d{4})(?:\\D|$)"));
    try {
        const std::optional<QJsonValue> v =
            _ilk_sonuc(s, QStringLiteral("var d = document.getElementById('DonemCombo'); if (!d) return null; var l = [];"
                                         "for (var i = 0; i < d.options.length; i++) l.push(String(d.options[i].text || ''));"
                                         "return l;"));
        for (const QJsonValue& e : v.value_or(QJsonValue()).toArray()) {
            const QRegularExpressionMatch m = dort.match(e.toString());
            if (m.hasMatch() && !yillar.contains(m.captured(1))) yillar << m.captured(1);
        }
    } catch (...) {
    }
    _ust_belgeye_don(s);
    return yillar;
}

QString donem_acilamadi_metni(const QString& donem, const QString& acik_yil, const QString& son) {
    return QStringLiteral("DURDU: Velon'da bu firmanın %1 dönemi açılamadı (açık dönem: %2) — %1 dönemi Velon'da tanımlı "
                          "olmayabilir. %3")
        .arg(donem, acik_yil.isEmpty() ? QStringLiteral("?") : acik_yil, son);
}

bool _firma_sec_hizli(Surucu& s, const QString& firma, const QString& donem, const QString& sirket_id) {
    const SirketKutusu kutu = kutuyu_oku_kal(s);
    if (kutu.secenekler.isEmpty()) {
        _ust_belgeye_don(s);
        return false;
    }
    // The option: a learned id that checks out, else the one name match.
    qsizetype secilen = -1;
    if (kimlik_gecerli_mi(kutu, sirket_id, firma)) {
        for (qsizetype i = 0; i < kutu.secenekler.size() && secilen < 0; ++i)
            if (kutu.secenekler.at(i).first == sirket_id) secilen = i;
    } else {
        QStringList degerli;
        for (const auto& [deger, metin] : kutu.secenekler)
            if (!deger.isEmpty()) degerli << metin;
        const QString kazanan = firma_esles(firma, degerli);
        if (!kazanan.isEmpty())
            for (qsizetype i = 0; i < kutu.secenekler.size() && secilen < 0; ++i)
                if (!kutu.secenekler.at(i).first.isEmpty() && kutu.secenekler.at(i).second == kazanan) secilen = i;
    }
    if (secilen < 0) {
        _ust_belgeye_don(s);
        return false;
    }
    const QString hedef_yil = hedef_yil_coz(donem);
    const auto& [deger, metin] = kutu.secenekler.at(secilen);
    if (deger == kutu.secili && acik_yil_uygun(_donem_yili(s), donem)) {
        yaz(QStringLiteral("  [OK] zaten hedef firmada (%1)").arg(metin));
        _ust_belgeye_don(s);
        return true;
    }

    const QJsonValue secim = s.betik(betik_metni(QStringLiteral("firma_sec")), {int(secilen)});
    _ust_belgeye_don(s);
    if (!secim.isObject()) return false;
    const QJsonObject o = secim.toObject();
    const QString secilen_deger = o.value(QStringLiteral("deger")).toString();
    const QString kisa_ad = o.value(QStringLiteral("metin")).toString();
    QString donem_id;
    for (const QJsonValue& v : o.value(QStringLiteral("donemler")).toArray()) {
        const QJsonArray p = v.toArray();
        const QString d = p.at(0).toString(), t = p.at(1).toString();
        if (!d.isEmpty() && t.contains(hedef_yil) && t.contains(QLatin1Char('/'))) {
            donem_id = d;
            break;
        }
    }
    if (donem_id.isEmpty()) donem_id = o.value(QStringLiteral("donem")).toString();
    if (donem_id.isEmpty()) return false;

    QJsonValue cevap;
    bool cevapli = false;
    const QString gonder = betik_metni(QStringLiteral("firma_gonder"));
    _frame_bul(s, [&](Surucu& d) -> std::optional<Oge> {
        const QJsonValue v = d.betik(gonder, {donem_id});
        if (v.isNull() || v.isUndefined()) return std::nullopt;
        cevap = v;
        cevapli = true;
        return BULUNDU;
    });
    _ust_belgeye_don(s);
    if (!(cevap.isBool() && cevap.toBool())) {
        if (cevapli) {
            const QString c = cevap.isString() ? cevap.toString()
                              : cevap.isBool()   ? QStringLiteral("false")
                              : cevap.isDouble() ? QString::number(cevap.toDouble())
                                                 : QString::fromUtf8(QJsonDocument(cevap.toObject()).toJson(QJsonDocument::Compact));
            yaz(QStringLiteral("  … firma formu gönderilemedi (%1)").arg(c));
        }
        return false;
    }

    const QString katli_ad = _firma_kat(kisa_ad);
    bekle(20000, 200, [&] {
        try {
            return _firma_kat(s.baslik()).contains(katli_ad);
        } catch (...) {
            return false;
        }
    });
    const bool dogru = bekle(10000, 300, [&] { return _sirket_kutusu(s).secili == secilen_deger; });
    if (dogru) yaz(QStringLiteral("  [OK] firma geçişi (tek istek): ") + kisa_ad);
    return dogru;
}

bool _form_gonder(Surucu& s) {
    const QString betik = betik_metni(QStringLiteral("form_gonder"));
    const bool gonderildi = _frame_bul(s, [&](Surucu& d) -> std::optional<Oge> {
                                const QJsonValue v = d.betik(betik);
                                if (v.isBool() && v.toBool()) return BULUNDU;
                                return std::nullopt;
                            }).has_value();
    _ust_belgeye_don(s);
    return gonderildi;
}

void _firma_sec_yap(Surucu& s, const QString& firma, const QString& donem, const QString& sirket_id) {
    try {
        if (_firma_sec_hizli(s, firma, donem, sirket_id)) return;
        yaz(QStringLiteral("  … hızlı geçiş uymadı, klasik yola dönülüyor"));
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        yaz(QStringLiteral("  … hızlı geçiş olmadı (%1), klasik yola dönülüyor").arg(hata_metni(e)));
    }
    _ust_belgeye_don(s);

    // The box: the first dropdown any of whose options fits the target, in the first document
    // that has one; the driver stays there.
    QStringList secenekler;
    const QString kutular = betik_metni(QStringLiteral("acilir_kutular"));
    const std::optional<Oge> kutu = _frame_bul(s, [&](Surucu& d) -> std::optional<Oge> {
        for (const QJsonValue& v : d.betik(kutular).toArray()) {
            const QJsonObject o = v.toObject();
            const QStringList m = metinler(o.value(QStringLiteral("secenekler")));
            if (std::any_of(m.begin(), m.end(), [&](const QString& t) { return firma_uyuyor(firma, t); })) {
                secenekler = m;
                return Oge::jsondan(o.value(QStringLiteral("oge")));
            }
        }
        return std::nullopt;
    });
    if (!kutu) {
        if (!_firma_listesi(s).isEmpty()) throw FirmaYok(firma);
        throw ZamanAsimi(QStringLiteral("firma listesi (müşteri kutusu) bulunamadı"));
    }
    try {
        s.betik(betik_metni(QStringLiteral("kutu_sec")), {kutu->json(), firma_esles(firma, secenekler)});
    } catch (...) {
    }
    _ust_belgeye_don(s);

    if (!donem.trimmed().isEmpty()) {
        const QString betik = betik_metni(QStringLiteral("donem_sec"));
        _frame_bul(s, [&](Surucu& d) -> std::optional<Oge> {
            const QJsonValue v = d.betik(betik, {donem.trimmed()});
            if (v.isBool() && v.toBool()) return BULUNDU;
            return std::nullopt;
        });
        _ust_belgeye_don(s);
    }

    try {
        _tikla(s, QStringLiteral("Tamam"), 10);
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception&) {
        const std::exception_ptr tiklama = std::current_exception();
        yaz(QStringLiteral("  … 'Tamam' düğmesi belirmedi, form doğrudan gönderiliyor"));
        if (!_form_gonder(s)) std::rethrow_exception(tiklama);
    }
    uyu(sure(3000));
}

namespace {
constexpr int EKRAN_CEVABI_SN = 10;
} // namespace

void _menuden_ac(Surucu& s, const QString& etiket) {
    QString adres;
    for (const QJsonValue& v : _her_belgede(s, betik_metni(QStringLiteral("menu_kayitlari")))) {
        if (!adres.isEmpty()) break;
        if (!v.isArray()) continue;
        QList<QPair<QString, QString>> menu;
        for (const QJsonValue& p : v.toArray()) menu.append({p.toArray().at(0).toString(), p.toArray().at(1).toString()});
        adres = menu_adresi_bul(menu, etiket);
    }
    if (adres.isEmpty()) throw ZamanAsimi(QStringLiteral("menüde '%1' adresi bulunamadı").arg(etiket));
    QString cerceve;
    try {
        s.ust_belgeye();
        cerceve = s.betik(betik_metni(QStringLiteral("ekran_yukle")), {adres}).toString();
    } catch (...) {
    }
    _ust_belgeye_don(s);
    if (cerceve.isEmpty()) throw ZamanAsimi(QStringLiteral("'%1' ekranına gidilemedi").arg(etiket));
    yaz(QStringLiteral("  … '%1' açılıyor (%2 → %3)").arg(etiket, adres.section(QLatin1Char('?'), 0, 0), cerceve));
    // The frame's old document, an import screen of an earlier upload say, is never taken for
    // the new one: its end is waited for, within the limit of a screen's answer.
    kosul_bekle(sure(EKRAN_CEVABI_SN * 1000), 100, [&] {
        s.ust_belgeye();
        return s.betik(QStringLiteral("try { var f = window.frames[arguments[0]]; return !f || !f.document.__kalemtoEski; }"
                                      " catch (e) { return true; }"),
                       {cerceve})
            .toBool();
    });
    _ust_belgeye_don(s);
}

void _velon_penceresine_gec(Surucu& s, double sure_sn) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    for (;;) {
        QStringList sekmeler;
        try {
            sekmeler = s.pencereler();
        } catch (...) {
        }
        for (int tur = 0; tur < 2; ++tur) {
            for (const QString& sekme : sekmeler) {
                try {
                    s.pencereye_gec(sekme);
                    const bool uygun = tur == 0 ? velon_uygulamasi_mi(s.adres()) : _velon_arayuzu_hazir(s);
                    if (uygun) {
                        _cerceveleri_onar(s);
                        _ust_belgeye_don(s);
                        return;
                    }
                } catch (...) {
                    // A tab that cannot be read is passed over.
                }
            }
        }
        if (simdi_ms() >= son) throw ZamanAsimi(QStringLiteral("Velon uygulama penceresi bulunamadı"));
        uyu(sure(1500));
    }
}

// --- Files -------------------------------------------------------------------------------

QPair<QString, QString> sablon_bul(const QString& firma_arama) {
    const QString kok = cekirdek::ayarlar::firmalar_dizini();
    const QDir firmalar(kok);
    if (!QFileInfo(kok).isDir()) durdur(QStringLiteral("DURDU: Firmalar klasörü bulunamadı: ") + QDir::toNativeSeparators(kok));
    const QString aranan = _kat(firma_arama);
    QStringList adaylar;
    for (const QString& ad : firmalar.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (_kat(ad).contains(aranan)) adaylar << ad;
    if (adaylar.isEmpty()) durdur(QStringLiteral("DURDU: '%1' adında firma klasörü yok.").arg(firma_arama));
    if (adaylar.size() > 1) {
        QStringList esit;
        for (const QString& ad : adaylar)
            if (_kat(ad) == aranan) esit << ad;
        if (esit.size() != 1)
            durdur(QStringLiteral("DURDU: '%1' birden çok firmaya uyuyor: %2").arg(firma_arama, adaylar.join(QStringLiteral(", "))));
        adaylar = esit;
    }
    const QString firma = adaylar.first();
    const QDir rapor(firmalar.filePath(firma + QStringLiteral("/Fis_Raporu")));
    QStringList dosyalar;
    for (const QString& ad : rapor.entryList(QDir::Files, QDir::Name))
        if (ad.contains(QLatin1String("banka_aktarim"), Qt::CaseInsensitive) && ad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            dosyalar << ad;
    if (dosyalar.isEmpty())
        durdur(QStringLiteral("DURDU: %1 için üretilmiş banka aktarım şablonu yok.\n  Önce Kalemto'da şablonu üretin.").arg(firma));
    if (dosyalar.size() > 1) {
        std::sort(dosyalar.begin(), dosyalar.end());
        QStringList satirlar{QStringLiteral("DURDU: %1 için %2 şablon var, hangisi olduğu belirsiz:").arg(firma, QString::number(dosyalar.size()))};
        for (const QString& d : dosyalar) satirlar << QStringLiteral("    ") + d;
        satirlar << QStringLiteral("  Dosyanın TAM YOLUNU verin.");
        durdur(satirlar.join(QLatin1Char('\n')));
    }
    return {firma, QDir::toNativeSeparators(rapor.filePath(dosyalar.first()))};
}

QString _dizin_ac(const QString& dizin) {
    altyapi::klasor_olustur(dizin);
    return dizin;
}

QString _rapor_kayit_dizini(const QString& tur) {
    return kayit_klasoru_adi(QStringLiteral("rapor_") + tur, QDateTime::currentDateTime());
}

} // namespace velon_robot
