/*
 * Works through a plan of companies and document sources on the Velon web screens and keeps the
 * outcome in one JSON file in the target folder. `_entegrasyon` reads the plan, takes over what an
 * earlier attempt with the same settings finished, and hands the sorted entries to `Kosu`. For
 * each entry `Kosu` switches company, opens each source's screen, runs the fetch if asked, and
 * then reads the document list. The result is written after nearly every step, so a broken run can
 * resume. A lost session is raised as `Tazele` and ends in `_oturumu_tazele`.
 */
#include "Velon_Gonder/entegrasyon.h"
#include "Altyapi/sistem_nedeni.h"

#include "Velon_Gonder/entegrasyon_liste.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace velon_robot {

using altyapi::qs;
using altyapi::ss;

namespace {

// The one answer of `_oturum_yokla` that counts as a live session; any other text is treated as a
// session that no longer responds.
const QString ACIK = QStringLiteral("acik");
const QString TARIH_BICIMI = QStringLiteral("dd/MM/yyyy");
const QStringList& ASAMALAR() {
    static const QStringList a{QStringLiteral("Kaynaklar sorgulanıyor")};
    return a;
}

QString duz(const QString& m) { return m.simplified(); }

// A missing field, a null and a value that is not text all give an empty string, so callers can
// test for empty without checking the type first, but cannot tell these cases apart.
QString metin(const Json& j, const char* ad) {
    if (!j.is_object()) return {};
    const auto it = j.find(ad);
    if (it == j.end() || !it->is_string()) return {};
    return qs(it->get<std::string>());
}

// Only a JSON `true` counts; a missing field, the number 1 or the text "true" reads as false.
bool dogru(const Json& j, const char* ad) {
    if (!j.is_object()) return false;
    const auto it = j.find(ad);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

QStringList metinler(const Json& j) {
    QStringList l;
    if (!j.is_array()) return l;
    for (const Json& v : j)
        if (v.is_string()) l << qs(v.get<std::string>());
    return l;
}

Json dizi(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(ss(s));
    return a;
}

// The three types tried first carry their message as a `QString`; other exceptions fall back to
// `what()`, read as UTF-8.
QString hata_yazisi(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* f = dynamic_cast<const FirmaYok*>(&e)) return f->mesaj();
    return QString::fromUtf8(e.what());
}

// The values of the query parameter `tur` of an address.
QStringList tur_degerleri(const QString& adres) {
    QStringList l;
    const qsizetype soru = adres.indexOf(QLatin1Char('?'));
    if (soru < 0) return l;
    QString sorgu = adres.mid(soru + 1);
    const qsizetype diyez = sorgu.indexOf(QLatin1Char('#'));
    // The fragment is cut off first, or it would stick to the last value:
    // `gib530.do?x=1&tur=turmob_alis#a` has to give `turmob_alis`.
    if (diyez >= 0) sorgu = sorgu.left(diyez);
    for (const QString& p : sorgu.split(QLatin1Char('&'))) {
        const qsizetype esit = p.indexOf(QLatin1Char('='));
        if (esit < 0) continue;
        if (p.left(esit) == QLatin1String("tur")) l << QUrl::fromPercentEncoding(p.mid(esit + 1).toUtf8());
    }
    return l;
}

// The `gib_530` screen is recognised by having no `tur=` in its address. For the other codes one
// decoded `tur` value has to equal the whole code, so a code that merely begins like another does
// not match its screen.
bool kod_adresi(const QString& adres, const QString& kod) {
    if (kod == QLatin1String("gib_530")) return !adres.contains(QLatin1String("tur="));
    return tur_degerleri(adres).contains(kod);
}

// Whitespace is collapsed in the row text before it is stored. Boards are compared row by row
// later, in `pano_birlestir` and in the hang clock of `_aen_getir`, and a mere change of spacing
// must not look like a new row.
Json pano_json(const QJsonValue& v) {
    Json a = Json::array();
    for (const QJsonValue& x : v.toArray()) {
        const QJsonObject o = x.toObject();
        a.push_back({{"c", ss(o.value(QStringLiteral("c")).toString())}, {"t", ss(duz(o.value(QStringLiteral("t")).toString()))}});
    }
    return a;
}

QString pano_metni(const Json& pano) {
    QStringList l;
    for (const Json& s : pano) l << metin(s, "t");
    return l.join(QLatin1Char(' '));
}

// An empty board is a prefix of any other, which is what lets `pano_birlestir` start from nothing.
bool onek_mi(const Json& kisa, const Json& uzun) {
    if (kisa.size() > uzun.size()) return false;
    for (std::size_t i = 0; i < kisa.size(); ++i)
        if (kisa[i] != uzun[i]) return false;
    return true;
}

// A window that could not be read becomes null as a whole, while a missing date box becomes null
// only in its own field, so the diagnosis shows which of the two happened.
Json pencere_json(const std::optional<PencereDurumu>& d) {
    if (!d) return nullptr;
    return {{"aktif", d->aktif},
            {"onay", d->onay},
            {"pencere", d->pencere},
            {"tarih1", d->tarih1 ? Json(ss(*d->tarih1)) : Json(nullptr)},
            {"tarih2", d->tarih2 ? Json(ss(*d->tarih2)) : Json(nullptr)}};
}

// Takes the time factor out again, so the result can be compared with limits written in plain
// seconds: with a factor of 0.1, 1000 ms measured count as 10 s. The factor must not be 0.
double saniye(qint64 ms) { return double(ms) / 1000.0 / sure_carpani(); }

// Stricter than `giris_sayfasinda`: an interface that is not ready counts as dropped too. A probe
// that throws is also taken as a dropped session, since nothing more can be done on such a page.
bool dustu(Surucu& s) {
    try {
        return _oturum_dustu_mu(s) || _icerik_dustu_mu(s) || !_velon_arayuzu_hazir(s);
    } catch (...) {
        return true;
    }
}

// Leaves out the interface test of `dustu`, so an interface that is not ready while a request runs
// does not end the work as a lost session.
bool giris_sayfasinda(Surucu& s) {
    try {
        return _oturum_dustu_mu(s) || _icerik_dustu_mu(s);
    } catch (...) {
        return true;
    }
}

// The session goes back with the reason: raised inside the run, handled by `_entegrasyon`.
struct Tazele {
    QString sebep;
    // Passed to `_oturumu_tazele` along with the reason. The default stands for a session that
    // fell back to the login page; `takildi` replaces it for one that stopped answering.
    QString etiket = QStringLiteral("dustu_giris_sayfasi");
};

} // namespace

// The variable is honoured only in the test environment. A value that is not a number, 0, or one
// above 65535 falls back to the fixed port.
quint16 baglanti_merkezi_portu() {
    if (test_ortami()) {
        bool tamam = false;
        const uint p = qEnvironmentVariable(BAGLANTI_PORTU_ORTAMI).trimmed().toUInt(&tamam);
        if (tamam && p > 0 && p < 65536) return quint16(p);
    }
    return BAGLANTI_MERKEZI_PORTU;
}

// Sends the script through the `aen_icerikte` wrapper in a single driver call. If the wrapper's
// answer carries the `__aen_cerceve_yok` mark, or the driver reports something not found, the same
// script and arguments go through `icerikte` instead. Other driver errors reach the caller.
QJsonValue aen_icerikte(Surucu& s, const QString& betik, const QJsonArray& argumanlar) {
    QJsonValue v;
    bool yok = false;
    try {
        v = s.betik(betik_metni(QStringLiteral("aen_icerikte")), {betik, QJsonValue(argumanlar)});
        yok = v.isObject() && v.toObject().value(QStringLiteral("__aen_cerceve_yok")).toBool();
    } catch (const SurucuHatasi& h) {
        // The driver was left in a frame: the long way.
        if (h.bulunamadi()) yok = true;
        else throw;
    }
    if (yok) return icerikte(s, betik, argumanlar);
    return v;
}

// Runs a script by name and turns a failure into `nullopt`, so a page that is busy or reloading
// reads as "unknown" in the polling loops. `Durdurma` is passed on, because swallowing it would
// keep a stopped run going.
std::optional<QJsonValue> aen_icerde(Surucu& s, const QString& ad, const QJsonArray& argumanlar) {
    try {
        return aen_icerikte(s, betik_metni(ad), argumanlar);
    } catch (const Durdurma&) {
        throw;
    } catch (...) {
        return std::nullopt;
    }
}

Json aen_json(const QJsonValue& v) {
    if (v.isObject() || v.isArray()) {
        const QByteArray b = v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                          : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
        return altyapi::json_coz(b, static_cast<QString*>(nullptr)).value_or(Json());
    }
    if (v.isString()) return ss(v.toString());
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // JSON from the page has only doubles. A whole value is stored as an integer, so 3.0 is
        // written as 3, while 3.5 stays a double.
        if (d == double(qint64(d))) return qint64(d);
        return d;
    }
    return nullptr;
}

// --- Sets and credential boxes -----------------------------------------------------------------

const QSet<QString>& _AEN_YAVAS() {
    static const QSet<QString> s{QStringLiteral("gib_ebelge_alis"), QStringLiteral("turmob_alis"), QStringLiteral("turmob_satis"),
                                 QStringLiteral("turmob_mustahsil_makbuzu")};
    return s;
}

// The fetch range of these codes is cut at month ends by `parcala_tarih`, and each piece gets a
// fetch of its own. Codes outside the set are fetched in one go.
const QSet<QString>& _AEN_GUN_GUN() {
    static const QSet<QString> s{QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_efatura_satis"), QStringLiteral("gib_ebelge_alis"),
                                 QStringLiteral("gib_ebelge_satis"),  QStringLiteral("gib_esmm_alis"),     QStringLiteral("gib_esmm_satis"),
                                 QStringLiteral("utts")};
    return s;
}

// Pairs a source code with the page boxes that hold its credentials, each as box id and label for
// messages. A key ending in `_` stands for all codes that begin with it; any other key has to
// equal the code. No credential value is held here.
const QList<QPair<QString, QList<KimlikKutusu>>>& _AEN_KIMLIK() {
    static const QList<QPair<QString, QList<KimlikKutusu>>> t = [] {
        const QList<KimlikKutusu> gib{{QStringLiteral("gib_kullanici_adi"), QStringLiteral("GİB kullanıcı adı")},
                                      {QStringLiteral("gib_sifre"), QStringLiteral("GİB şifresi")}};
        return QList<QPair<QString, QList<KimlikKutusu>>>{
            {QStringLiteral("gib_530"), gib},
            {QStringLiteral("gib_ebelge_"), gib},
            {QStringLiteral("gib_efatura_"), gib},
            {QStringLiteral("gib_esmm_"), gib},
            {QStringLiteral("turmob_"),
             {{QStringLiteral("turmob_ent_tckn_vkn"), QStringLiteral("TÜRMOB kullanıcı (TCKN)")},
              {QStringLiteral("turmob_ent_sifre"), QStringLiteral("TÜRMOB şifresi")}}},
            {QStringLiteral("isnet_"),
             {{QStringLiteral("isnet_ent_tckn_vkn"), QStringLiteral("İşnet kullanıcı (TCKN/VKN)")},
              {QStringLiteral("isnet_ent_sifre"), QStringLiteral("İşnet şifresi")}}},
            {QStringLiteral("belge_app"),
             {{QStringLiteral("belge_app_api_key"), QStringLiteral("BelgeApp API Key")},
              {QStringLiteral("belge_app_api_secret"), QStringLiteral("BelgeApp API Secret")}}},
            {QStringLiteral("treewin"),
             {{QStringLiteral("treewin_api_key"), QStringLiteral("TreeWin API Key")},
              {QStringLiteral("treewin_api_secret"), QStringLiteral("TreeWin API Secret")}}},
        };
    }();
    return t;
}

QList<KimlikKutusu> aen_kimlik_alanlari(const QString& kod) {
    for (const auto& [onek, kutular] : _AEN_KIMLIK()) {
        // `turmob_alis` matches the key `turmob_` as a prefix, whereas `gib_530` matches only
        // itself. A code without a key, such as `utts`, gets an empty list, and the credential
        // checks then find nothing to complain about.
        const bool uyar = onek.endsWith(QLatin1Char('_')) ? kod.startsWith(onek) : kod == onek;
        if (uyar) return kutular;
    }
    return {};
}

// Only a box read as "bos" counts as missing. A box that is not on the screen or could not be read
// is let through, so a failed read alone does not make a source be skipped.
QStringList aen_eksik_kimlik(const QString& kod, const KutuDurumlari& durumlar) {
    QStringList l;
    for (const KimlikKutusu& k : aen_kimlik_alanlari(kod))
        if (durumlar.value(k.kimlik) == QLatin1String("bos")) l << k.etiket;
    return l;
}

// A box without an entry in `durumlar`, or with an unknown state, is reported as unreadable rather
// than as empty, since the two call for different action by the user.
QString aen_kimlik_ozeti(const QString& kod, const KutuDurumlari& durumlar) {
    QStringList l;
    for (const KimlikKutusu& k : aen_kimlik_alanlari(kod)) {
        const QString d = durumlar.value(k.kimlik);
        const QString durum = d == QLatin1String("dolu")  ? QStringLiteral("dolu")
                              : d == QLatin1String("bos") ? QStringLiteral("BOŞ")
                              : d == QLatin1String("yok") ? QStringLiteral("ekranda yok")
                                                          : QStringLiteral("okunamadı");
        l << k.etiket + QLatin1Char(' ') + durum;
    }
    return l.join(QStringLiteral(" · "));
}

// Builds the message for a fetch that went quiet with no request running. The error comes first
// and Velon's own messages are held to 200 characters, so that the cut to 480 at the end takes
// from the least important part.
QString aen_bosta_hatasi(const QString& hata, const QString& kod, const KutuDurumlari& durumlar, const QStringList& mesajlar) {
    QStringList parcalar;
    if (!hata.trimmed().isEmpty()) parcalar << hata.trimmed();
    QStringList dolu;
    for (const QString& m : mesajlar)
        if (!m.trimmed().isEmpty()) dolu << m.trimmed();
    if (!dolu.isEmpty()) parcalar << QString(QStringLiteral("Velon'un mesajı: ") + dolu.join(QStringLiteral("; "))).left(200);
    if (!aen_kimlik_alanlari(kod).isEmpty())
        parcalar << QStringLiteral("Velon'daki kimlik kutuları: ") + aen_kimlik_ozeti(kod, durumlar) + QLatin1Char('.');
    parcalar << QStringLiteral("Yeniden denenmedi.");
    return parcalar.join(QLatin1Char(' ')).left(480);
}

// --- Plan, dates, addresses ----------------------------------------------------------------------

Json aen_plan_sirala(const Json& plan) {
    // Splits each entry into a quick and a slow one, and puts all slow ones behind all quick ones.
    // An entry with `gib_530` and `turmob_alis` becomes a first-round entry with `gib_530` and a
    // second-round one with `turmob_alis`; both keep the two codes in `istenen`. Other fields of
    // the entry, such as `fatura_detay`, are copied to both halves.
    Json birinci = Json::array(), ikinci = Json::array();
    if (!plan.is_array()) return birinci;
    for (const Json& p : plan) {
        const Json nesne = p.is_object() ? p : Json::object();
        const QStringList hepsi = metinler(nesne.value("kaynaklar", Json::array()));
        QStringList hizli, yavas;
        for (const QString& k : hepsi) (_AEN_YAVAS().contains(k) ? yavas : hizli) << k;
        auto girdi = [&](const QStringList& kaynaklar, bool ikinci_tur) {
            Json g = nesne;
            g["kaynaklar"] = dizi(kaynaklar);
            g["istenen"] = dizi(hepsi);
            g["ikinci_tur"] = ikinci_tur;
            g["tekrar"] = false;
            return g;
        };
        // An entry without any source still gets a first-round entry, so that its company appears
        // in the result.
        if (!hizli.isEmpty() || yavas.isEmpty()) birinci.push_back(girdi(hizli, false));
        if (!yavas.isEmpty()) ikinci.push_back(girdi(yavas, true));
    }
    for (const Json& g : ikinci) birinci.push_back(g);
    return birinci;
}

QList<QPair<QString, QString>> parcala_tarih(const QString& ilk, const QString& son) {
    const QDate b = QDate::fromString(ilk.trimmed(), TARIH_BICIMI);
    const QDate e = QDate::fromString(son.trimmed(), TARIH_BICIMI);
    // Dates that cannot be read, or a range the wrong way round, are handed back untouched as a
    // single piece; the caller gets at least one piece in every case.
    if (!b.isValid() || !e.isValid() || b > e) return {{ilk, son}};
    QList<QPair<QString, QString>> l;
    QDate d = b;
    // Each piece ends at the month's last day or at the range's end, whichever is earlier, and the
    // next begins a day later. 15/01/2024 to 10/03/2024 gives 15/01–31/01, 01/02–29/02 and
    // 01/03–10/03, without gap or overlap.
    while (d <= e) {
        const QDate ay_sonu(d.year(), d.month(), d.daysInMonth());
        const QDate bit = std::min(ay_sonu, e);
        l.append({d.toString(TARIH_BICIMI), bit.toString(TARIH_BICIMI)});
        d = bit.addDays(1);
    }
    return l;
}

QString aen_adres_bul(const MenuKayitlari& menu, const QString& kod) {
    for (const auto& [etiket, adres] : menu) {
        Q_UNUSED(etiket);
        // Menu addresses are relative, hence the test at the start of the text;
        // `_aen_ekran_tutuyor` searches inside the address, because the one read from the page can
        // have more in front.
        if (adres.startsWith(QLatin1String("gib530.do")) && kod_adresi(adres, kod)) return adres;
    }
    return {};
}

bool _aen_ekran_tutuyor(const QString& adres, const QString& kod) {
    return adres.contains(QLatin1String("gib530.do")) && kod_adresi(adres, kod);
}

// --- Board -----------------------------------------------------------------------------------

bool aen_sorgu_asamasi(const Json& pano) {
    // Any row about saving, a document count or a counter such as "[3/12]" shows that the query is
    // over and documents are being stored. An empty board therefore still counts as the query
    // stage.
    static const QRegularExpression sayac(QStringLiteral("\\[\\d+/\\d+\\]"));
    for (const Json& s : pano) {
        const QString t = metin(s, "t");
        if (t.contains(QLatin1String("kaydedil")) || t.contains(QLatin1String("adet belge")) || sayac.match(t).hasMatch())
            return false;
    }
    return true;
}

// Chooses how long the board may stand still. With no request running the silence limit applies;
// with one running, the limit depends on whether the board is still querying or already saving.
int aen_aski_siniri(const Json& pano, int aktif) {
    if (aktif <= 0) return _AEN_SESSIZ_SN;
    return aen_sorgu_asamasi(pano) ? _AEN_ASKI_SN : _AEN_KAYIT_ASKI_SN;
}

// Merges a fresh reading into the rows collected so far. With [A, B] collected, [A, B, C] replaces
// them, [A] leaves them as they are, and [D, A], a board that began afresh, gives [A, B, D]. In
// this last case a row equal to one already collected is not added again.
Json pano_birlestir(const Json& birikmis, const Json& pano) {
    const Json b = birikmis.is_array() ? birikmis : Json::array();
    const Json p = pano.is_array() ? pano : Json::array();
    if (onek_mi(b, p)) return p.size() >= b.size() ? p : b;
    if (onek_mi(p, b)) return b;
    Json r = b;
    for (const Json& s : p)
        if (std::find(r.begin(), r.end(), s) == r.end()) r.push_back(s);
    return r;
}

QString aen_getir_durumu(const Json& birikmis, const std::optional<GetirDurumu>& d, double gecen_sn, int bos_yoklama) {
    if (!d) return QStringLiteral("surer");
    const bool goruldu = birikmis.is_array() && !birikmis.empty();
    // One empty reading is not enough, as the board can be missing for a moment between two
    // requests; two in a row are needed, counted by the caller in `bos_yoklama`.
    const bool sessiz = !d->pano_var && d->aktif <= 0 && bos_yoklama >= 2;
    if (goruldu && sessiz) return QStringLiteral("bitti");
    // No board was ever seen, but the download window is gone and a dialog with text is up: Velon
    // answered with the dialog alone, and that is an end, not a failure to start.
    if (!goruldu && sessiz && d->pencere == 0 && !d->onay.isEmpty()) return QStringLiteral("bitti");
    // Only after 10 seconds without any sign is the fetch said not to have started; up to then the
    // state remains "surer" and polling goes on.
    if (!goruldu && sessiz && gecen_sn > 10) return QStringLiteral("baslamadi");
    return QStringLiteral("surer");
}

// The text is folded by `_kat` before the search. The patterns stop before the last letter of the
// word, so the match does not depend on how that letter is folded.
bool getir_belge_yok(const QString& m) {
    const QString k = _kat(m);
    for (const char* p : {"HIC KAYIT BULUNAMAD", "KAYIT BULUNAMAD", "FATURA BULUNAMAD", "BELGE BULUNAMAD"})
        if (k.contains(QLatin1String(p))) return true;
    return false;
}

// Returns the first row that begins with the general error sentence, cut to 300 characters, or an
// empty text. The caller then asks `getir_belge_yok` whether the error only says that there are no
// documents.
QString getir_pano_hatasi(const Json& pano) {
    for (const Json& s : pano) {
        const QString t = duz(metin(s, "t"));
        if (_kat(t).startsWith(QLatin1String("ISLEM SIRASINDA HATA OLUSTU"))) return t.left(300);
    }
    return {};
}

// --- Download window, connection ---------------------------------------------------------------

bool aen_pencere_hazir(const std::optional<PencereDurumu>& d, const QString& ilk, const QString& son) {
    // The fetch may start only when the window is open, no dialog lies over it and both boxes hold
    // exactly the wanted text. A box that took only part of the date, or changed its format, makes
    // this false.
    return d && d->pencere > 0 && d->onay == 0 && d->tarih1 && d->tarih2 && *d->tarih1 == ilk && *d->tarih2 == son;
}

// Explains a fetch that never began from the window state taken beforehand. The order of the tests
// matters: a dialog on top also keeps the window from being used, so it is named before a missing
// window, and the dates are looked at only once the window is known to be open.
QString aen_baslamadi_sebebi(const std::optional<PencereDurumu>& d, const QString& ilk, const QString& son) {
    const QString genel = QStringLiteral("Getir başlamadı (Velon bir şey yazmadı).");
    if (!d) return genel;
    if (d->onay > 0) return QStringLiteral("Getir başlamadı — Velon'un 'Fatura bulunamadı' penceresi indirme penceresinin üstünde kaldı.");
    if (d->pencere <= 0) return QStringLiteral("Getir başlamadı — indirme penceresi açılamadı.");
    if (!d->tarih1 || !d->tarih2 || *d->tarih1 != ilk || *d->tarih2 != son) {
        auto goster = [](const std::optional<QString>& t) {
            return t && !t->trimmed().isEmpty() ? *t : QStringLiteral("boş");
        };
        return QStringLiteral("Getir başlamadı — tarih kutuları yazılamadı (%1 – %2).").arg(goster(d->tarih1), goster(d->tarih2));
    }
    return genel;
}

// Joins what Velon's screen says with the result of the robot's own probe. "OK" means the program
// answers although the screen did not confirm it, "ASILI" means that the browser held the request
// back, and other text is quoted up to 120 characters. Without a probe the user is told to start
// the program.
QString aen_baglanti_hatasi(const QString& velon_satiri, const std::optional<QString>& test) {
    QString m = QStringLiteral("Velon Bağlantı Merkezi'ne bağlanılamadı");
    if (!test)
        m += QStringLiteral(" — bilgisayardaki 'Velon Bağlantı Merkezi' programı açık olmalı");
    else if (test->startsWith(QLatin1String("OK")))
        m += QStringLiteral(" — program cevap veriyor (robot doğrudan ulaştı) ama Velon ekranı bağlantıyı onaylamadı");
    else if (test->startsWith(QLatin1String("ASILI")))
        m += QStringLiteral(" — tarayıcı isteği göndermedi/bekletti (yerel ağ izni ya da Bağlantı Merkezi meşgul)");
    else
        m += QStringLiteral(" — robotun doğrudan sınaması: ") + test->left(120);
    const QString satir = duz(velon_satiri);
    if (!satir.isEmpty()) m += QStringLiteral(". Velon: \"") + satir.left(160) + QLatin1Char('"');
    return m + QLatin1Char('.');
}

// Decides what to do about a stuck source. A session that does not answer is renewed at once. A
// live one lets the source be skipped, but each skip raises `sayac`, and at the limit the session
// is renewed after all. Were the limit 3, the answers would be "atla", "atla", "tazele". The
// caller's counter has to survive between calls, and `kaynak_isle` sets it to 0 after a list that
// was read without error.
QString aen_takilma_karari(const QString& yoklama, int& sayac) {
    if (yoklama != ACIK) return QStringLiteral("tazele");
    if (++sayac >= _AEN_TAKILMA_SINIRI) {
        sayac = 0;
        return QStringLiteral("tazele");
    }
    return QStringLiteral("atla");
}

// --- On the driver -----------------------------------------------------------------------------

QString _aen_cagir(Surucu& s, const QString& islev, const QJsonArray& argumanlar) {
    try {
        const QJsonValue v = aen_icerikte(s, betik_metni(QStringLiteral("aen_cagir")), {islev, argumanlar});
        // Only a real `true` from the page is success and gives an empty text. A text is the
        // page's own error; anything else, null included, is turned into an error here, so a call
        // without an answer does not pass for success.
        if (v.isBool() && v.toBool()) return {};
        return v.isString() ? v.toString() : QStringLiteral("HATA: cevap yok");
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        return QStringLiteral("HATA: ") + hata_yazisi(e);
    }
}

std::optional<EkranDurumu> _aen_durum(Surucu& s) {
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_durum"));
    if (!v || !v->isObject()) return std::nullopt;
    const QJsonObject o = v->toObject();
    EkranDurumu d;
    d.hazir = o.value(QStringLiteral("hazir")).toBool();
    d.href = o.value(QStringLiteral("href")).toString();
    d.aktif = o.value(QStringLiteral("aktif")).toInt();
    d.n = o.value(QStringLiteral("n")).toInt();
    return d;
}

void _aen_izin_ver(Surucu& s) {
    const QUrl taban(velon_adresleri().uygulama);
    // Permissions are granted per origin, so path, query and fragment are removed and only scheme,
    // host and port remain.
    const QString koken = taban.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    // The permission's name differs between browsers, so each spelling is tried by itself; a
    // rejected one must not keep the next from being tried. A browser that knows none of them is
    // no reason to stop the run.
    for (const char* ad : {"local-network-access", "loopback-network", "local-network"}) {
        try {
            s.cdp(QStringLiteral("Browser.setPermission"),
                  {{QStringLiteral("permission"), QJsonObject{{QStringLiteral("name"), QString::fromLatin1(ad)}}},
                   {QStringLiteral("setting"), QStringLiteral("granted")},
                   {QStringLiteral("origin"), koken}});
        } catch (...) {
        }
    }
    // The same again with the older command, which has its own spelling of the names.
    for (const char* ad : {"localNetworkAccess", "loopbackNetwork", "localNetwork"}) {
        try {
            s.cdp(QStringLiteral("Browser.grantPermissions"),
                  {{QStringLiteral("permissions"), QJsonArray{QString::fromLatin1(ad)}}, {QStringLiteral("origin"), koken}});
        } catch (...) {
        }
    }
}

std::optional<EkranDurumu> _aen_sabit_bekle(Surucu& s, const QString& kod, double sure_sn) {
    // The caller's limit is capped at `_AEN_KILIT_SN`, so a longer wait has to be made of several
    // calls, as `_aen_bosalma_bekle` does.
    const double sinir = std::min(sure_sn, double(_AEN_KILIT_SN));
    const qint64 son = simdi_ms() + sure(int(sinir * 1000));
    int sabit = 0;
    std::optional<QPair<int, int>> onceki;
    for (;;) {
        const std::optional<EkranDurumu> d = _aen_durum(s);
        // A screen that is not ready, or that still shows another source, starts the count again;
        // otherwise the old screen could be taken for the new one. An empty `kod` accepts any
        // screen.
        if (!d || !d->hazir || (!kod.isEmpty() && !_aen_ekran_tutuyor(d->href, kod))) {
            sabit = 0;
            onceki.reset();
        } else {
            const QPair<int, int> cift{d->n, d->aktif};
            // Settled means no request running and the same pair of `n` and `aktif` as the time
            // before, three times in a row. The first reading has nothing to compare with, so four
            // readings a second apart are needed, about 3 seconds in all.
            sabit = d->aktif == 0 && onceki && *onceki == cift ? sabit + 1 : 0;
            onceki = cift;
            if (sabit >= 3) return d;
        }
        // Tested after the reading, so even a limit of 0 looks at the screen once.
        if (simdi_ms() >= son) return std::nullopt;
        uyu(sure(1000));
    }
}

// The second chance for a screen that did not settle: waits on while Velon finishes an earlier
// request, up to `_AEN_BOSALMA_SN`. It gives up early on the login page, because no amount of
// waiting brings the screen back from there.
std::optional<EkranDurumu> _aen_bosalma_bekle(Surucu& s, const QString& kod) {
    const qint64 son = simdi_ms() + sure(_AEN_BOSALMA_SN * 1000);
    while (simdi_ms() < son) {
        if (giris_sayfasinda(s)) return std::nullopt;
        yaz(QStringLiteral("  … Velon önceki isteği bitiriyor — ekran bekleniyor"));
        // The remaining time is converted back to unscaled seconds because `_aen_sabit_bekle`
        // scales its limit itself. At least 1 second is passed on, so the last round still gets a
        // reading.
        const double kalan = std::max(1.0, std::min(double(_AEN_KILIT_SN), saniye(son - simdi_ms())));
        if (const std::optional<EkranDurumu> d = _aen_sabit_bekle(s, kod, kalan)) return d;
    }
    return std::nullopt;
}

// A page that cannot be read counts as locked, the same as one whose document has not finished
// loading.
bool _aen_kilitli(Surucu& s) {
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_belge_durumu"));
    if (!v || !v->isObject()) return true;
    return v->toObject().value(QStringLiteral("r")).toString() != QLatin1String("complete");
}

KutuDurumlari _aen_kimlik_durumu(Surucu& s, const QString& kod) {
    KutuDurumlari d;
    const QList<KimlikKutusu> kutular = aen_kimlik_alanlari(kod);
    if (kutular.isEmpty()) return d;
    QJsonArray idler;
    for (const KimlikKutusu& k : kutular) idler.append(k.kimlik);
    // The id list is wrapped, so that it reaches the script as one argument and not as one
    // argument per box. If the read fails, the map stays empty and `aen_eksik_kimlik` then reports
    // nothing as missing.
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_kimlik"), {QJsonValue(idler)});
    if (!v || !v->isObject()) return d;
    const QJsonObject o = v->toObject();
    for (auto it = o.begin(); it != o.end(); ++it) d.insert(it.key(), it.value().toString());
    return d;
}

AenMesajlar _aen_mesajlar(Surucu& s) {
    AenMesajlar m;
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_mesaj"));
    if (!v || !v->isObject()) return m;
    const QJsonObject o = v->toObject();
    for (const QJsonValue& x : o.value(QStringLiteral("mesajlar")).toArray()) m.mesajlar << x.toString();
    m.kontor = o.value(QStringLiteral("kontor")).toString();
    m.baglanti = o.value(QStringLiteral("baglanti")).toString();
    // Tells a page without messages from a page that could not be read; both leave the list empty.
    m.okundu = true;
    return m;
}

std::optional<PencereDurumu> _aen_pencere(Surucu& s) {
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_pencere"));
    if (!v || !v->isObject()) return std::nullopt;
    const QJsonObject o = v->toObject();
    PencereDurumu d;
    d.aktif = o.value(QStringLiteral("aktif")).toInt();
    d.onay = o.value(QStringLiteral("onay")).toInt();
    d.pencere = o.value(QStringLiteral("pencere")).toInt();
    // A date box that does not exist stays `nullopt`, which differs from a box that is there but
    // empty; `aen_pencere_hazir` accepts neither for a given date.
    if (o.value(QStringLiteral("tarih1")).isString()) d.tarih1 = o.value(QStringLiteral("tarih1")).toString();
    if (o.value(QStringLiteral("tarih2")).isString()) d.tarih2 = o.value(QStringLiteral("tarih2")).toString();
    return d;
}

std::optional<PencereDurumu> _aen_indir_ac(Surucu& s, const QString& ilk, const QString& son) {
    // Waits up to 20 seconds for running requests to end before the window is opened. A state that
    // cannot be read counts as busy, and when the time is up the attempt is made anyway.
    const qint64 bekle_son = simdi_ms() + sure(20000);
    for (;;) {
        const std::optional<PencereDurumu> d = _aen_pencere(s);
        if ((d && d->aktif <= 0) || simdi_ms() >= bekle_son) break;
        uyu(sure(500));
    }
    std::optional<PencereDurumu> d;
    // Tries up to three times to open the window and write the dates. An open dialog is closed
    // first, since `aen_pencere_hazir` refuses a window under one. If no try succeeds, the last
    // state read is returned, so the caller has to test it and can use it to explain the failure.
    for (int deneme = 0; deneme < 3; ++deneme) {
        _aen_cagir(s, QStringLiteral("close_confirm"));
        _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("indir-window")});
        uyu(sure(1500));
        aen_icerde(s, QStringLiteral("aen_tarih_yaz"), {ilk, son});
        uyu(sure(300));
        d = _aen_pencere(s);
        if (aen_pencere_hazir(d, ilk, son)) return d;
        uyu(sure(1000));
    }
    return d;
}

namespace {

// The connection line until it holds "[OK]" (or, unless `yalniz_ok`, "[HATA]" or
// "bağlanılamadı") or the limit passes; the last line read.
QString baglanti_bekle(Surucu& s, double sure_sn, bool yalniz_ok) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    QString satir;
    for (;;) {
        // Read before the limit is tested, so the line is looked at once more when the time has
        // run out, and the returned text is the latest one.
        satir = _aen_mesajlar(s).baglanti;
        if (satir.contains(QLatin1String("[OK]"))) return satir;
        if (!yalniz_ok && (satir.contains(QLatin1String("[HATA]")) || satir.contains(QStringLiteral("bağlanılamadı")))) return satir;
        if (simdi_ms() >= son) return satir;
        uyu(sure(1000));
    }
}

} // namespace

bool _aen_baglanti_bekle(Surucu& s, double sure_sn) {
    return baglanti_bekle(s, sure_sn, true).contains(QLatin1String("[OK]"));
}

QString _aen_baglanti_sina(Surucu& s) {
    QString cevap;
    try {
        // The script waits for a network answer, so it gets its own 15-second limit, put back to
        // 30 seconds below. The driver is moved into the content frame by hand because
        // `async_betik` is called directly here and not through `aen_icerikte`.
        s.sureleri_kur(std::nullopt, 15000);
        s.ust_belgeye();
        const std::optional<Oge> cerceve = s.bul(ICERIK_CERCEVESI());
        if (!cerceve) throw SurucuHatasi(QStringLiteral("no such frame"), QStringLiteral("frm3 yok"));
        s.cerceveye(*cerceve);
        const QJsonValue v = s.async_betik(betik_metni(QStringLiteral("aen_baglanti_sina")),
                                           {int(baglanti_merkezi_portu()), double(QDateTime::currentMSecsSinceEpoch())});
        cevap = v.toString();
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        // Only the first line is kept, as driver errors can run on for many lines. The text begins
        // with neither "OK" nor "ASILI", so `aen_baglanti_hatasi` quotes it.
        cevap = QStringLiteral("HATA ") + hata_yazisi(e).section(QLatin1Char('\n'), 0, 0).left(120);
    }
    try {
        s.sureleri_kur(std::nullopt, 30000);
    } catch (...) {
    }
    // Reached after success and after an ordinary error, so that later calls do not start inside
    // the frame.
    _ust_belgeye_don(s);
    return cevap;
}

namespace {

std::optional<GetirDurumu> getir_durumu_oku(Surucu& s) {
    const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_getir_durum"));
    if (!v || !v->isObject()) return std::nullopt;
    const QJsonObject o = v->toObject();
    GetirDurumu d;
    d.pano_var = o.value(QStringLiteral("pano_var")).toBool();
    d.satirlar = pano_json(o.value(QStringLiteral("satirlar")));
    d.aktif = o.value(QStringLiteral("aktif")).toInt();
    d.pencere = o.value(QStringLiteral("pencere")).toInt();
    d.onay = o.value(QStringLiteral("onay")).toString();
    return d;
}

Json teshis_oku(Surucu& s, const QString& kod) {
    // Picks the function name handed to the diagnosis script: `gib_efatura_alis` and
    // `gib_esmm_satis` both begin with `gib_e` and use the `gib_ebelge_alis` one, while
    // `turmob_alis` gets an empty name. A diagnosis that fails becomes an object with `hata`, so
    // it does not stop the fetch.
    const QString kurucu = kod == QLatin1String("gib_530")       ? QStringLiteral("gib_530_data")
                           : kod.startsWith(QLatin1String("gib_e")) ? QStringLiteral("gib_ebelge_alis")
                                                                    : QString();
    try {
        const QJsonValue v = aen_icerikte(s, betik_metni(QStringLiteral("aen_teshis")), {kurucu});
        if (v.isObject()) return aen_json(v);
        return {{"hata", "teşhis okunamadı"}};
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        return {{"hata", ss(hata_yazisi(e).left(200))}};
    }
}

QStringList yeni_mesajlar(const QStringList& simdi, const QStringList& once) {
    QStringList l;
    for (const QString& m : simdi)
        if (!once.contains(m) && !l.contains(m)) l << m;
    return l;
}

} // namespace

// Runs one fetch for one date range and follows it until it ends, fails or hangs. The answer holds
// `pano`, `kontor` and `hata` in every case; the flags, the note and the diagnosis are there only
// when set. An ending that is not an error, such as no documents found, goes into `not` and leaves
// `hata` empty. `kaynak_isle` relies on this split, and on the wording of some errors, to choose
// its next step.
Json _aen_getir(Surucu& s, const QString& kod, const QString& ilk, const QString& son) {
    QString hata, not_metni, kontor;
    bool sifre_yok = false, zaman_asimi = false, bosta = false;
    Json teshis;
    Json birikmis = Json::array();
    // Captures by reference, so an early exit reports the rows, credits and diagnosis gathered up
    // to that moment.
    auto cevap = [&]() {
        Json r = {{"pano", birikmis}, {"kontor", ss(kontor)}, {"hata", ss(hata)}};
        if (!not_metni.isEmpty()) r["not"] = ss(not_metni);
        if (sifre_yok) r["sifre_yok"] = true;
        if (zaman_asimi) r["zaman_asimi"] = true;
        if (bosta) r["bosta"] = true;
        if (!teshis.is_null()) r["teshis"] = teshis;
        return r;
    };

    // 1. The download window.
    std::optional<PencereDurumu> pencere = _aen_indir_ac(s, ilk, son);
    // 2. Credential boxes: only their state is read.
    const KutuDurumlari kutular = _aen_kimlik_durumu(s, kod);
    if (const QStringList eksik = aen_eksik_kimlik(kod, kutular); !eksik.isEmpty()) {
        hata = QStringLiteral("Atlandı — Velon'da ") + eksik.join(QStringLiteral(" ve ")) + QStringLiteral(" tanımlı değil.");
        sifre_yok = true;
        return cevap();
    }
    // 3. The e-archive portal needs Velon's connection program.
    if (kod == QLatin1String("gib_530")) {
        QString satir = baglanti_bekle(s, 25, false);
        if (!satir.contains(QLatin1String("[OK]"))) {
            const QString test = _aen_baglanti_sina(s);
            // The program answers the robot, so only the screen is behind: the page's own check is
            // started once more. This wait accepts nothing but "[OK]", because the line can still
            // hold the earlier error, which would end the wait at once.
            if (test.startsWith(QLatin1String("OK"))) {
                _aen_cagir(s, QStringLiteral("kontrol_et"), {QStringLiteral(".fatura-indir-prop"), true});
                satir = baglanti_bekle(s, 15, true);
            }
            if (!satir.contains(QLatin1String("[OK]"))) {
                hata = aen_baglanti_hatasi(satir, test);
                return cevap();
            }
        }
    }
    // 4. Messages and credits.
    {
        const AenMesajlar m = _aen_mesajlar(s);
        kontor = m.kontor;
        for (const QString& x : m.mesajlar)
            if (x.contains(QStringLiteral("Kontör kalmayan"))) {
                hata = QStringLiteral("TÜRMOB kontörü yetersiz — sorgulama yapılamaz.");
                return cevap();
            }
    }
    // 5. The window once more, the messages before the fetch, the diagnosis.
    if (!aen_pencere_hazir(_aen_pencere(s), ilk, son)) pencere = _aen_indir_ac(s, ilk, son);
    // Messages already on the page before the fetch. Later readings are compared with them, so an
    // old message is not blamed on this fetch.
    const AenMesajlar once = _aen_mesajlar(s);
    teshis = teshis_oku(s, kod);
    // 6. The fetch.
    aen_icerde(s, QStringLiteral("aen_pano"), {true});
    _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("indir")});
    // 7. Polling.
    const qint64 bas = simdi_ms();
    const qint64 tavan = bas + sure(_AEN_GETIR_TAVAN_SN * 1000);
    qint64 sessiz_bas = bas;
    QStringList toplanan;
    int bos = 0;
    Json onceki_pano = Json::array();
    for (;;) {
        const qint64 gecen = simdi_ms() - bas;
        if (simdi_ms() >= tavan) break;
        // Looks every second during the first 12 seconds, when a fetch that fails at the start
        // shows it, and every 2 seconds after that.
        uyu(sure(gecen < sure(12000) ? 1000 : 2000));
        // Messages can vanish from the page again, so the early ones are collected as they appear.
        // The line with the remaining credits is left out, because it is no reason for a failure.
        if (simdi_ms() - bas < sure(12000)) {
            const AenMesajlar m = _aen_mesajlar(s);
            for (const QString& x : yeni_mesajlar(m.mesajlar, once.mesajlar))
                if (!toplanan.contains(x) && !x.contains(QStringLiteral("Kalan kontör"))) toplanan << x;
        }
        const std::optional<GetirDurumu> d = getir_durumu_oku(s);
        if (!d) {
            // A reading that fails is normally just repeated in the next round, with the hang
            // clock still running. Only the login page ends the fetch; `kaynak_isle` recognises
            // this error by the words "oturumu düştü", so the text has to keep them.
            if (giris_sayfasinda(s)) {
                hata = QStringLiteral("Velon oturumu düştü");
                return cevap();
            }
            continue;
        }
        // 8. Lines survive a board that Velon clears and starts again.
        birikmis = pano_birlestir(birikmis, d->satirlar);
        // Counts empty readings in a row; a single board or running request sets it back to 0.
        bos = !d->pano_var && d->aktif <= 0 ? bos + 1 : 0;
        // 9. Finished.
        const QString katli = _kat(pano_metni(birikmis));
        // Searched in the collected rows and not in the latest reading, so a closing sentence
        // counts even if Velon has cleared the board since.
        if (katli.contains(QLatin1String("SONA ERDI")) || katli.contains(QLatin1String("ISLEM KESILDI")) ||
            katli.contains(QLatin1String("SORGULAMALAR TAMAMLANDI")))
            break;
        // 10. The ending error; no document is no failure.
        if (const QString e = getir_pano_hatasi(birikmis); !e.isEmpty()) {
            if (getir_belge_yok(e))
                not_metni = QStringLiteral("Belge yok — ") + e.left(180);
            else
                hata = e;
            break;
        }
        // 11.
        const QString karar = aen_getir_durumu(birikmis, d, saniye(simdi_ms() - bas), bos);
        if (karar == QLatin1String("bitti")) {
            not_metni = QStringLiteral("Velon panoyu kapattı");
            if (!d->onay.isEmpty()) not_metni += QStringLiteral(" — ") + d->onay;
            not_metni = not_metni.left(200);
            break;
        }
        // 12.
        if (d->satirlar != onceki_pano) {
            // The hang clock restarts whenever the board as read differs from the one before. The
            // collected rows would not do: a board that starts again with known rows is progress,
            // yet leaves them unchanged.
            sessiz_bas = simdi_ms();
            onceki_pano = d->satirlar;
        }
        // 13. It never started.
        if (karar == QLatin1String("baslamadi")) {
            const AenMesajlar m = _aen_mesajlar(s);
            QStringList mesajlar = toplanan;
            for (const QString& x : yeni_mesajlar(m.mesajlar, once.mesajlar))
                if (!mesajlar.contains(x)) mesajlar << x;
            for (const QString& x : mesajlar)
                if (x.contains(QStringLiteral("kayıtlı plaka"))) {
                    hata = QStringLiteral("Atlandı — Velon'da bu firmaya kayıtlı plaka yok.");
                    // The same flag as for missing credentials: in both cases something has to be
                    // set up in Velon before this source can work.
                    sifre_yok = true;
                    return cevap();
                }
            // Velon's own new messages are the better explanation; only without any is the reason
            // worked out from the window state.
            hata = !mesajlar.isEmpty() ? QString(QStringLiteral("Getir başlamadı — Velon: ") + mesajlar.join(QStringLiteral("; "))).left(300)
                                       : aen_baslamadi_sebebi(pencere, ilk, son);
            if (!teshis.is_object()) teshis = Json::object();
            teshis["pencere_sonra"] = pencere_json(_aen_pencere(s));
            return cevap();
        }
        // 14. The hang limit.
        const int sinir = aen_aski_siniri(birikmis, d->aktif);
        if (simdi_ms() - sessiz_bas > sure(sinir * 1000)) {
            zaman_asimi = true;
            // Two kinds of standstill. With a request still running the outside service is slow,
            // and `kaynak_isle` asks for the source again at the end of the run. With none running
            // `bosta` is set, and the source is not asked again.
            if (d->aktif > 0) {
                hata = QStringLiteral("Getir %1 sn ilerlemedi (Velon dış servisi bekliyor) — bu kaynak bırakıldı.").arg(sinir);
            } else {
                bosta = true;
                const AenMesajlar m = _aen_mesajlar(s);
                QStringList yeni = m.okundu ? yeni_mesajlar(m.mesajlar, once.mesajlar) : QStringList();
                // If the latest reading brings no new message, or failed, the ones collected in
                // the first seconds are used.
                if (yeni.isEmpty()) yeni = toplanan;
                hata = aen_bosta_hatasi(QStringLiteral("Velon 60 sn içinde cevap vermedi (zaman aşımı) — bu kaynak atlandı."), kod,
                                        kutular, yeni);
            }
            break;
        }
    }
    return cevap();
}

// --- The run -------------------------------------------------------------------------------------

namespace {

// Decides whether a source of an earlier attempt can be taken over. A list, an error of its own or
// `menu` set to false finishes it. A record with only `menu` true, or with a fetch but no list,
// was cut off halfway and is done again.
bool bitti_mi(const Json& k) {
    if (!k.is_object()) return false;
    if (k.contains("liste")) return true;
    if (!metin(k, "hata").isEmpty()) return true;
    const auto m = k.find("menu");
    return m != k.end() && m->is_boolean() && !m->get<bool>();
}

QString goruntu_adi(const Json& g) {
    for (const char* a : {"kisa_ad", "ad", "sirket_id"})
        if (const QString v = metin(g, a).trimmed(); !v.isEmpty()) return v;
    return QStringLiteral("?");
}

// Known invoice numbers of a code in the plan's `bilinen`: texts, or the number of an object or
// a [number, amount] pair.
QStringList bilinen_numaralar(const Json& g, const QString& kod) {
    QStringList l;
    if (!g.is_object() || !g.contains("bilinen") || !g["bilinen"].is_object()) return l;
    const Json& b = g["bilinen"];
    const auto it = b.find(ss(kod));
    if (it == b.end() || !it->is_array()) return l;
    for (const Json& v : *it) {
        if (v.is_string()) l << qs(v.get<std::string>());
        else if (v.is_array() && !v.empty() && v[0].is_string()) l << qs(v[0].get<std::string>());
        else if (v.is_object()) {
            const QString n = !metin(v, "belge_numarasi").isEmpty() ? metin(v, "belge_numarasi") : metin(v, "no");
            if (!n.isEmpty()) l << n;
        }
    }
    return l;
}

// The state of one run, shared by the steps for each company and source. `isler` is the work queue
// and grows while it is being walked; `sonuc` is what `yaz_` puts on disk. The records in `sonuc`
// are looked up by company id each time, because companies can be added and removed between steps
// and a kept reference would then point at the wrong place.
class Kosu {
public:
    Kosu(std::unique_ptr<Surucu>& s, QString hedef, QString kayit) : sp(s), hedef(std::move(hedef)), kayit(std::move(kayit)) {}

    // A reference to the caller's pointer and not a copy, so the run sees it when the driver is
    // replaced or given up; `dokum` tests it for that reason.
    std::unique_ptr<Surucu>& sp;
    QString hedef, kayit;
    QString ilk, son;
    bool getir = false;
    Json sonuc;
    // Company records of the earlier attempt by `sirket_id`; empty when there was none or its
    // settings differed.
    QMap<QString, Json> onceki;
    Json isler = Json::array();
    // `toplam` and `sira` drive the progress display. `takilma` counts skipped stuck sources for
    // `aen_takilma_karari`, and `ardisik` counts listed companies in a row that could not be
    // switched to.
    int toplam = 0, sira = 0, takilma = 0, ardisik = 0;
    QString indirme;
    bool gecici_indirme = false;
    // Codes that already have a page dump from this run, so the same failure at many companies
    // does not fill the folder.
    QSet<QString> getir_dokumu;
    bool ivd_dokumu = false;
    // Companies already put off to the end once. A second failure is final, which keeps the queue
    // from growing without end.
    QSet<QString> ertelenen;
    // Position in `isler` of each company's retry entry. Entries are only appended and never
    // removed, so these positions stay valid.
    QMap<QString, std::size_t> tekrar_yeri;
    std::size_t simdiki = 0;

    Surucu& s() { return *sp; }
    void yaz_() { kontrol_noktasi_yaz(hedef, AEN_DOSYA, sonuc); }
    void dokum(const QString& ad) {
        _dizin_ac(kayit);
        if (sp) _dokum_al(*sp, kayit, ad);
    }

    long firma_yeri(const QString& id) {
        Json& f = sonuc["firmalar"];
        for (std::size_t i = 0; i < f.size(); ++i)
            if (metin(f[i], "sirket_id") == id) return long(i);
        return -1;
    }
    // The company must have a record: `firma_yeri` gives -1 for an unknown id, and no check
    // follows here. `girdi_isle` creates the record before anything else uses it.
    Json& firma(const QString& id) { return sonuc["firmalar"][std::size_t(firma_yeri(id))]; }
    void firma_dusur(const QString& id) {
        const long i = firma_yeri(id);
        if (i >= 0) sonuc["firmalar"].erase(std::size_t(i));
    }
    Json& kaynak(const QString& id, const QString& kod) { return firma(id)["kaynaklar"][ss(kod)]; }
    void ekle(Json& kaynak_kaydi, const QString& ek) {
        kaynak_kaydi["hata"] = ss(QString(metin(kaynak_kaydi, "hata") + ek).trimmed());
    }

    // Queues a source for one more try at the end of the run and says whether it did. A source
    // that is already in its retry is refused, so each gets one at most. The total goes up by one,
    // because the source will be counted again when its turn comes.
    bool tekrara_ekle(const Json& g, const QString& kod) {
        if (dogru(g, "tekrar")) return false;
        ++toplam;
        const QString id = metin(g, "sirket_id");
        auto it = tekrar_yeri.find(id);
        // A retry entry that is running or already past can take no more sources, so a new one is
        // appended. With the entry at 7 and the run at 5, the source joins it; with the run at 9,
        // a second entry is made.
        if (it == tekrar_yeri.end() || *it <= simdiki) {
            // Copied from the current entry, so that the retry keeps fields such as `fatura_detay`
            // and `bilinen`.
            Json t = g;
            t["kaynaklar"] = Json::array();
            t["tekrar"] = true;
            isler.push_back(t);
            it = tekrar_yeri.insert(id, isler.size() - 1);
        }
        Json& l = isler[*it]["kaynaklar"];
        if (std::find(l.begin(), l.end(), Json(ss(kod))) == l.end()) l.push_back(ss(kod));
        return true;
    }

    bool gec(const QString& ad, const QString& id) {
        try {
            return _firma_sec_hizli(s(), ad, {}, id);
        } catch (const Durdurma&) {
            throw;
        } catch (const std::exception& e) {
            // Tells a lost session, which ends the run and renews the session, from a failure of
            // this one company, which is noted in its record and answered with false.
            if (dustu(s())) {
                yaz_();
                throw Tazele{QStringLiteral("firma geçişinde oturum düştü")};
            }
            firma(id)["hata"] = ss(QStringLiteral("Firmaya geçilemedi (%1)").arg(hata_yazisi(e)));
            return false;
        }
    }

    void girdi_isle(std::size_t i);
    void kaynak_isle(const Json& g, const QString& id, const QString& ad, const QString& kod, const MenuKayitlari& menu);
    void takildi(const Json& g, const QString& id, const QString& ad, const QString& kod, const QString& satir,
                 const QString& tazele_sebebi);
};

void Kosu::girdi_isle(std::size_t i) {
    simdiki = i;
    // A copy and not a reference: `tekrara_ekle` and the putting off below append to `isler`,
    // which can move its elements.
    const Json g = isler[i];
    const QString id = metin(g, "sirket_id");
    const QString ad = goruntu_adi(g);
    QStringList kaynaklar = metinler(g.value("kaynaklar", Json::array()));
    const bool tekrar = dogru(g, "tekrar");
    const bool ikinci = dogru(g, "ikinci_tur");
    int devralinan = 0;
    if (tekrar) {
        // The company may have been dropped from the result in the meantime; a retry has nothing
        // to add to then.
        if (firma_yeri(id) < 0 || kaynaklar.isEmpty()) return;
        yaz(QStringLiteral("  … %1: atlanan %2 kaynak sonda yeniden deneniyor").arg(ad).arg(kaynaklar.size()));
    } else {
        if (firma_yeri(id) < 0) {
            QStringList istenen = metinler(g.value("istenen", Json::array()));
            if (istenen.isEmpty()) istenen = kaynaklar;
            sonuc["firmalar"].push_back(
                {{"sirket_id", ss(id)}, {"ad", ss(metin(g, "ad"))}, {"kaynaklar", Json::object()}, {"hata", ""}, {"istenen", dizi(istenen)}});
        }
        Json& kayit = firma(id);
        const Json eski = onceki.value(id, Json::object());
        for (const QString& k : kaynaklar) {
            // A source recorded earlier in this run wins over the one from the earlier attempt.
            if (kayit["kaynaklar"].contains(ss(k))) continue;
            if (eski.contains("kaynaklar") && eski["kaynaklar"].is_object() && eski["kaynaklar"].contains(ss(k)) &&
                bitti_mi(eski["kaynaklar"][ss(k)])) {
                kayit["kaynaklar"][ss(k)] = eski["kaynaklar"][ss(k)];
                ++devralinan;
            }
        }
        QStringList kalan;
        for (const QString& k : kaynaklar)
            if (!kayit["kaynaklar"].contains(ss(k))) kalan << k;
        if (kalan.isEmpty()) {
            // Nothing is left to ask, so the company switch is saved and progress moves past all
            // sources of the entry.
            sira += int(kaynaklar.size());
            yaz_();
            return;
        }
        sira += devralinan;
        kaynaklar = kalan;
    }

    // The switch.
    yaz(QStringLiteral("  … %1: firmaya geçiliyor").arg(ad));
    bool gecti = gec(ad, id);
    SirketKutusu kutu;
    if (!gecti) {
        kutu = _sirket_kutusu(s());
        // An empty box does not mean that the company is missing, but that the page could not be
        // read. It is repaired first and the switch tried again; if it stays empty, the session is
        // renewed rather than each company being reported as not found.
        if (kutu.secenekler.isEmpty()) {
            kutu = _firma_kutusu_kurtar(s()).first;
            if (kutu.secenekler.isEmpty()) {
                yaz_();
                dokum(QStringLiteral("aen_firma_kutusu"));
                throw Tazele{QStringLiteral("Velon firma kutusu okunamadı (firma geçişinde) — oturum düşmüş olabilir")};
            }
            gecti = gec(ad, id);
            if (gecti) firma(id)["hata"] = "";
        }
    }
    if (!gecti) {
        Json& kayit = firma(id);
        // The company already has results from before, and an error on the whole company would
        // cast doubt on them. The note therefore goes to the sources of this entry alone.
        if (tekrar || (ikinci && !kayit["kaynaklar"].empty())) {
            kayit["hata"] = "";
            for (const QString& k : kaynaklar) {
                Json& kr = kayit["kaynaklar"][ss(k)];
                if (!kr.is_object()) kr = Json::object();
                ekle(kr, QStringLiteral(" Firmaya yeniden geçilemedi — sorgulanamadı."));
            }
            yaz_();
            return;
        }
        // The company is in Velon's list and still could not be chosen, which points to the page
        // and not to the plan. Only such a company is put off to the end; one that is not listed
        // fails at once.
        const bool supheli = std::any_of(kutu.secenekler.begin(), kutu.secenekler.end(), [&](const auto& p) { return p.first == id; });
        const bool ikinci_kez = ertelenen.contains(id);
        if (supheli) {
            // A single failure may lie with the company. After two in a row the session is probed,
            // and if it does answer, the count begins again.
            if (++ardisik >= 2) {
                if (_oturum_yokla(s()) != ACIK) {
                    firma_dusur(id);
                    yaz_();
                    throw Tazele{QStringLiteral("art arda iki firmaya geçilemedi ve Velon oturumu cevap vermiyor")};
                }
                ardisik = 0;
            }
            if (!ikinci_kez) {
                ertelenen.insert(id);
                isler.push_back(g);
                firma_dusur(id);
                // Taken back because the entry will run again and add them again: with 5 sources
                // of which 2 were taken over, progress goes up by 2, down by 2 here, and up by 2
                // at the second pass. The record was dropped for the same reason, so that the
                // second pass builds it afresh.
                sira -= devralinan;
                yaz(QStringLiteral("  … %1: firmaya geçilemedi — sona bırakıldı, sıradaki firmaya geçiliyor").arg(ad));
                ilerleme_yaz(1, ASAMALAR(), sira, toplam, QStringLiteral("%1: sona bırakıldı").arg(ad));
                yaz_();
                return;
            }
        }
        Json& k2 = firma(id);
        QString h = metin(k2, "hata");
        if (h.isEmpty())
            h = supheli ? QStringLiteral("Firmaya geçilemedi — firma Velon listesinde var ama geçiş uygulanamadı (dönem seçilemedi ya da "
                                         "Velon cevap vermedi).")
                        : QStringLiteral("Firmaya geçilemedi — Velon müşteri listesinde bulunamadı.");
        if (ikinci_kez) h += QStringLiteral(" (sona bırakılıp ikinci kez denendi)");
        k2["hata"] = ss(h);
        sira += int(kaynaklar.size());
        ilerleme_yaz(1, ASAMALAR(), sira, toplam, QStringLiteral("%1: firmaya geçilemedi").arg(ad));
        yaz_();
        return;
    }

    ardisik = 0;
    // Gives the interface up to 10 seconds after the switch and then goes on either way; a screen
    // that is really stuck is caught by the wait for each source.
    const qint64 arayuz_son = simdi_ms() + sure(10000);
    while (!_velon_arayuzu_hazir(s()) && simdi_ms() < arayuz_son) uyu(sure(700));
    uyu(sure(1500));
    // Read once per switch and used for all sources of the entry, since the menu can differ
    // between companies.
    const MenuKayitlari menu = _menu_kayitlari(s());
    for (const QString& k : kaynaklar) kaynak_isle(g, id, ad, k, menu);
}

// A stuck screen or list: the session is probed; the source is skipped (and asked again at the
// end) while it answers, else the session goes back.
void Kosu::takildi(const Json& g, const QString& id, const QString& ad, const QString& kod, const QString& satir,
                   const QString& tazele_sebebi) {
    yaz_();
    dokum(QStringLiteral("aen_") + kod);
    // The result and the page dump are already stored at this point, because renewing the session
    // leaves this method by an exception. The counter goes in by reference and is raised here.
    if (aen_takilma_karari(_oturum_yokla(s()), takilma) == QLatin1String("tazele"))
        throw Tazele{tazele_sebebi, QStringLiteral("cevap_yok")};
    // Remains valid through `tekrara_ekle`, which changes `isler` and not `sonuc`.
    Json& kr = kaynak(id, kod);
    if (tekrara_ekle(g, kod))
        ekle(kr, QStringLiteral(" Oturum sağlam — kaynak atlandı, koşunun sonunda yeniden denenecek."));
    else
        ekle(kr, QStringLiteral(" Sonda yeniden denendi, yine olmadı."));
    yaz(QStringLiteral("  [!] %1 · %2: %3, oturum sağlam — sonraki kaynağa geçiliyor").arg(ad, kod, satir));
    yaz_();
}

void Kosu::kaynak_isle(const Json& g, const QString& id, const QString& ad, const QString& kod, const MenuKayitlari& menu) {
    ++sira;
    ilerleme_yaz(1, ASAMALAR(), sira - 1, toplam, QStringLiteral("%1 · %2 sorgulanıyor (%3/%4)").arg(ad, kod).arg(sira).arg(toplam));
    // Begins the record afresh, so a retry replaces what the first try left. As long as nothing
    // else is in it, `bitti_mi` calls the source unfinished, and a run that breaks off here asks
    // it again.
    kaynak(id, kod) = {{"menu", true}};
    const QString yer = QStringLiteral("[%1/%2] %3 · %4").arg(sira).arg(toplam).arg(ad, kod);

    // The screen.
    const QString adres = aen_adres_bul(menu, kod);
    if (adres.isEmpty()) {
        // A source that the company's menu does not offer is finished with this, and a later
        // attempt does not look for it again.
        kaynak(id, kod)["menu"] = false;
        yaz(QStringLiteral("  … %1: menüde yok").arg(yer));
        yaz_();
        return;
    }
    yaz(QStringLiteral("  … %1: ekran açılıyor").arg(yer));
    menu_adresini_ac(s(), adres);
    // Two waits: the normal one for the new screen, then the longer one for an earlier request
    // that still blocks the page. Only if both fail is the session looked at.
    std::optional<EkranDurumu> ekran = _aen_sabit_bekle(s(), kod, _AEN_EKRAN_SN);
    if (!ekran) ekran = _aen_bosalma_bekle(s(), kod);
    if (!ekran) {
        if (dustu(s())) {
            yaz_();
            throw Tazele{QStringLiteral("ekran açılırken Velon oturumu düştü")};
        }
        kaynak(id, kod)["hata"] = "Ekran açılmadı — Velon cevap vermedi (zaman aşımı).";
        takildi(g, id, ad, kod, QStringLiteral("ekran açılmadı"), QStringLiteral("Velon ekranı yanıt vermiyor (oturum kilitli)"));
        return;
    }

    // The fetch.
    if (getir) {
        kaynak(id, kod)["getir_aralik"] = {ss(ilk), ss(son)};
        const QList<QPair<QString, QString>> parcalar =
            _AEN_GUN_GUN().contains(kod) ? parcala_tarih(ilk, son) : QList<QPair<QString, QString>>{{ilk, son}};
        Json pano = Json::array();
        QString kontor, hata, not_metni;
        bool sifre_yok = false, zaman_asimi = false, bosta = false;
        Json teshis;
        // Has the same shape as the answer of `_aen_getir`, but covers all date pieces: rows are
        // appended, while credits, note and diagnosis come from the last piece that had one.
        auto kayit = [&]() {
            Json r = {{"pano", pano}, {"kontor", ss(kontor)}, {"hata", ss(hata)}};
            if (!not_metni.isEmpty()) r["not"] = ss(not_metni);
            if (sifre_yok) r["sifre_yok"] = true;
            if (zaman_asimi) r["zaman_asimi"] = true;
            if (bosta) r["bosta"] = true;
            if (!teshis.is_null()) r["teshis"] = teshis;
            return r;
        };
        for (const auto& [p1, p2] : parcalar) {
            yaz(QStringLiteral("  … %1: Getir %2–%3").arg(yer, p1, p2));
            const Json r = _aen_getir(s(), kod, p1, p2);
            for (const Json& x : r["pano"]) pano.push_back(x);
            if (const QString k = metin(r, "kontor"); !k.isEmpty()) kontor = k;
            if (r.contains("teshis")) teshis = r["teshis"];
            if (dogru(r, "sifre_yok")) sifre_yok = true;
            if (const QString n = metin(r, "not"); !n.isEmpty()) not_metni = n;
            if (dogru(r, "bosta")) bosta = true;
            const QString h = metin(r, "hata");
            if (!h.isEmpty()) {
                hata = h;
                // These two failures are worth a look at the page, so a dump is taken, once per
                // code in the run.
                if ((h.contains(QStringLiteral("Getir başlamadı")) || h.contains(QStringLiteral("Bağlantı Merkezi"))) &&
                    !getir_dokumu.contains(kod)) {
                    getir_dokumu.insert(kod);
                    dokum(QStringLiteral("aen_getir_") + kod);
                }
                // Matches the error text `_aen_getir` gives for a lost session. What has been
                // fetched so far is stored before the session is renewed.
                if (h.contains(QStringLiteral("oturumu düştü"))) {
                    kaynak(id, kod)["getir"] = kayit();
                    yaz_();
                    throw Tazele{h};
                }
                if (dogru(r, "zaman_asimi")) zaman_asimi = true;
                // The first piece that fails ends the fetch for this source; the later months are
                // not tried.
                break;
            }
            // Lets the screen settle before the next piece. The answer is not used, because
            // `_aen_getir` waits for idle requests and opens its own window anyway.
            _aen_sabit_bekle(s(), kod, _AEN_EKRAN_SN);
        }
        kaynak(id, kod)["getir"] = kayit();
        yaz_();
        // Only a fetch that hung skips the list. After any other fetch error the list is still
        // read, as documents from earlier fetches may be there.
        if (zaman_asimi) {
            Json& kr = kaynak(id, kod);
            kr["hata"] = ss(hata);
            if (bosta) {
                if (!getir_dokumu.contains(kod)) {
                    getir_dokumu.insert(kod);
                    dokum(QStringLiteral("aen_bosta_") + kod);
                }
            } else if (tekrara_ekle(g, kod)) {
                ekle(kaynak(id, kod), QStringLiteral(" Koşunun sonunda yeniden sorgulanacak."));
            } else {
                ekle(kaynak(id, kod), QStringLiteral(" Sonda yeniden denendi."));
            }
            yaz(QStringLiteral("  [!] %1 · %2: %3").arg(ad, kod, metin(kaynak(id, kod), "hata")));
            yaz_();
            return;
        }
    }

    // The list.
    yaz(QStringLiteral("  … %1: belgeler okunuyor").arg(yer));
    // The list is read over the whole range in one go, even when the fetch ran month by month.
    const Json liste = _aen_liste(s(), kod, ilk, son);
    kaynak(id, kod)["liste"] = liste;
    const QString liste_hatasi = metin(liste, "hata");
    if (!liste_hatasi.isEmpty() && dogru(liste, "kilit")) {
        kaynak(id, kod)["hata"] = ss(liste_hatasi);
        takildi(g, id, ad, kod, QStringLiteral("liste gelmedi"), QStringLiteral("Velon belge listesi yanıt vermiyor (oturum kilitli)"));
        return;
    }
    const std::size_t n = liste.value("satirlar", Json::array()).size();
    if (liste_hatasi.isEmpty()) {
        // A list that was read shows that the session works, so earlier stuck sources no longer
        // count towards renewing it.
        takilma = 0;
        yaz(QStringLiteral("  [OK] %1 · %2: %3 belge").arg(ad, kod).arg(n));
    } else {
        yaz(QStringLiteral("  [!] %1 · %2: %3").arg(ad, kod, liste_hatasi));
    }
    yaz_();

    // Detail dumps for the invoice centre.
    if (dogru(g, "fatura_detay") && n > 0 && liste_hatasi.isEmpty()) {
        // A folder that is set but does not begin with `INDIRME_ONEKI` is not used for detail
        // files; the source then gets an empty detail with the error instead.
        if (!indirme.isEmpty() && !gecici_indirme)
            kaynak(id, kod)["detay"] = {{"satirlar", Json::array()}, {"hata", ss(DOKUM_KLASORU_YOK)}};
        else
            kaynak(id, kod)["detay"] = _fatura_detay_indir(s(), kod, liste["satirlar"], bilinen_numaralar(g, kod), indirme);
        yaz_();
    }

    // The e-archive query completes the e-archive purchases.
    if (kod == QLatin1String("gib_ebelge_alis")) {
        // An addition to a source whose list is already stored, so its failure is written into
        // `ivd` alone and the list stays. Only a fall back to the login page ends the run here.
        try {
            kaynak(id, kod)["ivd"] = _aen_ivd(s(), menu, ilk, son, getir);
        } catch (const Durdurma&) {
            throw;
        } catch (const std::exception& e) {
            if (giris_sayfasinda(s())) {
                yaz_();
                throw Tazele{QStringLiteral("e-Arşiv Sorgulama sırasında oturum düştü")};
            }
            kaynak(id, kod)["ivd"] = {{"satirlar", Json::array()}, {"hata", ss(QStringLiteral("E-Arşiv Sorgulama: ") + hata_yazisi(e))}};
        }
        // One dump per run is enough, whichever company showed the error first.
        if (!metin(kaynak(id, kod)["ivd"], "hata").isEmpty() && !ivd_dokumu) {
            ivd_dokumu = true;
            dokum(QStringLiteral("aen_ivd"));
        }
        yaz_();
    }
}

Json plan_oku(const QString& yol) {
    // The code after each `dur` call relies on `durdur` not returning: the file and the parsed
    // value are used without another check.
    auto dur = [](const QString& neden) { durdur(QStringLiteral("DURDU: entegrasyon planı okunamadı (%1).").arg(neden)); };
    if (yol.trimmed().isEmpty()) dur(QStringLiteral("plan dosyası verilmedi"));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) dur(QStringLiteral("dosya açılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    const QByteArray b = f.readAll();
    // An empty file and a JSON null both mean an empty plan, and the run then ends normally with
    // no companies. Broken JSON, or a value that is not a list, stops it.
    if (b.trimmed().isEmpty()) return Json::array();
    QString neden;
    const std::optional<Json> j = altyapi::json_coz(b, &neden);
    if (!j) dur(neden);
    if (j->is_null()) return Json::array();
    if (!j->is_array()) dur(QStringLiteral("bir liste değil"));
    return *j;
}

} // namespace

OzelSonuc _entegrasyon(std::unique_ptr<Surucu>& sp, const QString& hedef, const QString& kayit_dizini, const EkAlanlar& ek) {
    QString plan_yolu, ilk, son;
    bool getir = false;
    for (const auto& [ad, deger] : ek) {
        if (ad == QLatin1String("PLAN")) plan_yolu = deger;
        else if (ad == QLatin1String("TARIH_ILK")) ilk = deger.trimmed();
        else if (ad == QLatin1String("TARIH_SON")) son = deger.trimmed();
        else if (ad == QLatin1String("GETIR")) getir = deger == QLatin1String("1");
    }
    // 1.
    const Json plan = plan_oku(plan_yolu);

    // 2. The result, and the earlier attempt with the same dates and fetch flag.
    Kosu k(sp, hedef, kayit_dizini);
    k.ilk = ilk;
    k.son = son;
    k.getir = getir;
    altyapi::klasor_olustur(hedef);
    // Identifies the settings of a run. An earlier result is used only if its `kosu` equals this
    // one in both dates and the fetch flag; otherwise its sources would answer another question.
    const Json kosu = {{"bas", ss(ilk)}, {"bit", ss(son)}, {"getir", getir}};
    k.sonuc = {{"kosu", kosu}, {"firmalar", Json::array()}, {"notlar", Json::array()}};
    {
        QFile f(QDir(hedef).filePath(AEN_DOSYA));
        if (f.open(QIODevice::ReadOnly)) {
            const std::optional<Json> eski = altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr));
            if (eski && eski->is_object() && eski->value("kosu", Json()) == kosu) {
                if ((*eski)["notlar"].is_array()) k.sonuc["notlar"] = (*eski)["notlar"];
                if ((*eski)["firmalar"].is_array())
                    for (const Json& fk : (*eski)["firmalar"])
                        if (fk.is_object()) k.onceki.insert(metin(fk, "sirket_id"), fk);
            }
        }
    }

    // 3. 4.
    _aen_izin_ver(*sp);
    bool detay = false;
    // The download folder is set up only if at least one entry wants detail files. If that fails,
    // the run goes on without a folder.
    for (const Json& p : plan) detay = detay || dogru(p, "fatura_detay");
    if (detay) {
        try {
            k.indirme = _indirme_klasoru_kur(*sp);
            k.gecici_indirme = QFileInfo(k.indirme).fileName().startsWith(QLatin1String(INDIRME_ONEKI));
        } catch (const Durdurma&) {
            throw;
        } catch (...) {
            k.indirme.clear();
        }
    }
    // May be called more than once, as the path is cleared after the release. Without a driver the
    // browser commands are replaced by a function that throws, so the folder is given up without
    // the browser's help.
    auto klasoru_birak = [&]() {
        if (k.indirme.isEmpty()) return;
        if (sp) {
            _indirme_klasoru_birak(*sp, k.indirme);
        } else {
            indirme_klasoru_birak([](const QString&, const QJsonObject&) -> QJsonObject { throw std::runtime_error("sürücü yok"); },
                                  k.indirme);
        }
        k.indirme.clear();
    };

    try {
        // 5. The company box.
        SirketKutusu kutu = _sirket_kutusu_bekle(*sp, 20);
        if (kutu.secenekler.isEmpty()) kutu = _firma_kutusu_kurtar(*sp).first;
        if (kutu.secenekler.isEmpty()) {
            k.yaz_();
            k.dokum(QStringLiteral("aen_firma_kutusu"));
            throw Tazele{QStringLiteral("Velon firma kutusu okunamadı — oturum düşmüş ya da pencere bayat olabilir")};
        }
        // 6.
        const QString geri_id = kutu.secili;
        const QString geri_ad = kutu_metni(kutu, kutu.secili);
        // 7.
        int hazir = 0;
        for (const Json& p : plan) {
            const QStringList kaynaklar = metinler(p.value("kaynaklar", Json::array()));
            k.toplam += int(kaynaklar.size());
            // Counts the sources that will be taken over, so the progress display starts where the
            // earlier attempt stopped and not at 0.
            const Json eski = k.onceki.value(metin(p, "sirket_id"), Json::object());
            for (const QString& kod : kaynaklar)
                if (eski.contains("kaynaklar") && eski["kaynaklar"].is_object() && eski["kaynaklar"].contains(ss(kod)) &&
                    bitti_mi(eski["kaynaklar"][ss(kod)]))
                    ++hazir;
        }
        asamalar_yaz(ASAMALAR());
        QString bas = QStringLiteral("%1 firma · %2 kaynak").arg(plan.size()).arg(k.toplam);
        if (hazir > 0) bas += QStringLiteral(" · %1 kaynak önceki denemede bitmişti, kaldığı yerden").arg(hazir);
        ilerleme_yaz(1, ASAMALAR(), hazir, k.toplam, bas);

        // 8.
        k.isler = aen_plan_sirala(plan);
        try {
            // Walks by index and reads the size anew each time, because put-off companies and
            // retries are appended during the loop.
            for (std::size_t i = 0; i < k.isler.size(); ++i) k.girdi_isle(i);
        } catch (const Tazele&) {
            // Goes past the clean-up below to the outer handler, since switching back needs a
            // session that is no longer there.
            throw;
        } catch (...) {
            // 9. Whatever failed: back to the first company, the folder released, the result written.
            try {
                if (!geri_ad.isEmpty()) _firma_sec_hizli(*sp, geri_ad, {}, geri_id);
            } catch (...) {
            }
            klasoru_birak();
            k.yaz_();
            throw;
        }

        // 9. A switch back that did not take is noted as well as one that raised: Velon stays
        // on another company than the user left it on.
        if (!geri_ad.isEmpty()) {
            bool dondu = false;
            try {
                dondu = _firma_sec_hizli(*sp, geri_ad, {}, geri_id);
            } catch (const Durdurma&) {
                throw;
            } catch (...) {
            }
            if (!dondu) {
                const Json n = "Önceki firmaya geri dönülemedi.";
                Json& notlar = k.sonuc["notlar"];
                // Notes are taken over from the earlier attempt, so the text is added only if it
                // is not there yet.
                if (std::find(notlar.begin(), notlar.end(), n) == notlar.end()) notlar.push_back(n);
            }
        }
        klasoru_birak();
        k.yaz_();
    } catch (const Tazele& t) {
        // The session goes back: the result first, then the folder, then the session-dropped exit.
        k.yaz_();
        // The release goes through the driver, so it has to come before `_oturumu_tazele`, which
        // is given the same driver pointer.
        klasoru_birak();
        OzelSonuc r;
        r.kod = _oturumu_tazele(sp, t.sebep, t.etiket);
        return r;
    }

    // 10.
    std::size_t belge = 0;
    // Counts the list rows of all sources, including those taken over from the earlier attempt:
    // two lists with 3 and 4 rows give 7. Rows under `ivd` or `detay` are not counted.
    for (const Json& f : k.sonuc["firmalar"]) {
        if (!f.is_object() || !f.contains("kaynaklar") || !f["kaynaklar"].is_object()) continue;
        for (const auto& [kod, kr] : f["kaynaklar"].items()) {
            Q_UNUSED(kod);
            if (kr.is_object() && kr.contains("liste") && kr["liste"].is_object())
                belge += kr["liste"].value("satirlar", Json::array()).size();
        }
    }
    OzelSonuc r;
    r.yol = QDir(hedef).filePath(AEN_DOSYA);
    r.ozet = QStringLiteral("%1 firma · %2 kaynak · %3 belge").arg(k.sonuc["firmalar"].size()).arg(k.toplam).arg(belge);
    return r;
}

} // namespace velon_robot
