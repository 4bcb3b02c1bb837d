/*
 * Answers a chat question by sending the conversation to the model in a bounded loop: the reply is
 * streamed out, the tools it asks for are run, and their results go back as the next message until
 * a reply asks for none. The tools reach company data only through a set of reader functions
 * shared by the whole process behind a mutex, so the readers have to be installed before a company
 * can be found. The history and the running cost belong to one conversation object. A failing tool
 * becomes a text the model can read, while a failing request takes the question's messages out of
 * the history again.
 */
#include "Cekirdek/hizmet/sohbet.h"

#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/maliyet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslSocket>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace cekirdek::sohbet {

namespace yz = cekirdek::yapay_zeka;

// The one table of task kinds: the `gorev_olustur` schema takes its allowed values from it,
// `_arac_gorev_olustur` checks against it and `gorev_etiketi` reads the labels. The explanation of
// each kind in `ARACLAR` is written by hand, so a new row needs a sentence there too.
const QList<QPair<QString, QString>>& GOREV_TURLERI() {
    static const QList<QPair<QString, QString>> t{
        {QStringLiteral("banka_aktarim"), QStringLiteral("Banka aktarımı (üretim + denetim)")},
        {QStringLiteral("pos_masrafi"), QStringLiteral("POS masrafı fişi")},
        {QStringLiteral("ogren_analiz"), QStringLiteral("Öğren — ekstre analizi ve kural önerisi")},
        {QStringLiteral("velon_ogren"), QStringLiteral("Velon dosyasındaki elle düzeltmelerden öğren + yeniden üret")},
        {QStringLiteral("mutabakat"), QStringLiteral("Banka mutabakatı (muavin ↔ ekstre) + eksik KMH fişi")},
    };
    return t;
}

QString gorev_etiketi(const QString& tur) {
    for (const auto& [anahtar, etiket] : GOREV_TURLERI())
        if (anahtar == tur) return etiket;
    return tur;
}

// `_rapor_bul` looks for the marker anywhere in a file name, case-sensitively:
// "X_pos_masrafi_raporu_1.md" is a "pos" report. The keys are spelled out again in the `rapor_oku`
// schema in `ARACLAR`, so both places change together.
const QList<QPair<QString, QString>>& RAPOR_IMLERI() {
    static const QList<QPair<QString, QString>> t{
        {QStringLiteral("denetim"), QStringLiteral("_banka_denetim_raporu_")},
        {QStringLiteral("aktarim"), QStringLiteral("_banka_aktarim_raporu_")},
        {QStringLiteral("pos"), QStringLiteral("_pos_masrafi_raporu_")},
    };
    return t;
}

const QStringList& GORSEL_UZANTILARI() {
    static const QStringList t{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                               QStringLiteral(".webp"), QStringLiteral(".gif")};
    return t;
}

// The prompt names `rapor_oku` and `gorev_olustur`, so renaming a tool means changing this text as
// well. A const at namespace scope would be private to this source file; the `extern` declaration
// in the header is what lets others link to it.
const QString _SISTEM = QStringLiteral(
    "Sen Kalemto masaüstü programının içindeki asistansın. Kullanıcı, Velon kullanan ve Tekdüzen Hesap Planını "
    "(TDHP) bilen Türkçe konuşan bir muhasebecidir. Program banka ekstrelerinden Velon fiş aktarım şablonları "
    "üretir ve bunları denetler.\n\n"
    "Kurallar:\n"
    "- Türkçe cevap ver; muhasebe terimlerini olduğu gibi kullan (fiş, mizan, cari, mahsup, bekleyen).\n"
    "- Kısa ve açık ol. Tutarları Türk biçiminde yaz (1.234,56).\n"
    "- Programla ilgili sorularda önce araçlarla gerçek duruma bak; durumu asla uydurma. Bir rapor istendiğinde "
    "onu rapor_oku ile oku ve özetle.\n"
    "- Bir işi ÇALIŞTIRMAN istendiğinde gorev_olustur kullan: iş hemen çalışmaz, görev panosuna \"onay bekliyor\" "
    "olarak düşer ve kullanıcı onaylar. Bunu kullanıcıya söyle; aynı istek için görevi yalnızca bir kez oluştur.\n"
    "- Kural dosyası yazamazsın, hesap öğretemezsin, dosya silemezsin: bunlar için kullanıcıyı programın "
    "ekranlarına yönlendir (ekstre sekmesi, \"Kurallar…\", \"Hafıza…\", \"Öğren\" düğmesi).\n"
    "- Hesap kodu önerirken TDHP'ye uy: 660, 630, 62, 69 ve 7x1 hesapları banka fişine doğrudan yazılmaz (faiz "
    "gideri 780'e, giderler 7xx'e gider); muavin (alt) hesap öner; emin değilsen öneri yerine denetim raporuna "
    "bakmayı öner.\n"
    "- Bir görsel (ekstre ya da ekran görüntüsü) eklendiğinde önce onu dikkatle oku.");

namespace {

// Builds one tool definition in the form the Messages API expects. Each name in `gerekenler`
// should be a key of `ozellikler`, because `additionalProperties` is false and a required but
// undeclared field could not be supplied. The schema guides the model only; the tool functions
// still check what arrives.
Json arac(const char* ad, const QString& aciklama, const Json& ozellikler, const QStringList& gerekenler) {
    Json sema = Json::object();
    sema["type"] = "object";
    sema["properties"] = ozellikler;
    Json g = Json::array();
    for (const QString& s : gerekenler) g.push_back(altyapi::ss(s));
    sema["required"] = g;
    sema["additionalProperties"] = false;
    Json a = Json::object();
    a["name"] = ad;
    a["description"] = altyapi::ss(aciklama);
    a["input_schema"] = sema;
    return a;
}

Json metin_ozelligi(const QString& aciklama, const QStringList& secenekler = {}) {
    Json o = Json::object();
    o["type"] = "string";
    // The `enum` key is written only when there are choices, since an empty list would allow no
    // value at all.
    if (!secenekler.isEmpty()) {
        Json e = Json::array();
        for (const QString& s : secenekler) e.push_back(altyapi::ss(s));
        o["enum"] = e;
    }
    o["description"] = altyapi::ss(aciklama);
    return o;
}

QString json_yazi(const Json& j) { return QString::fromUtf8(altyapi::json_metni(j, 1, false, false)); }

// A text field of a tool input: a text as it is, a missing field empty, any other value as JSON.
QString alan(const Json& girdi, const char* ad) {
    // The input is written by the model, so its shape is not taken for granted: anything but an
    // object reads as a missing field, and callers need no check of their own.
    if (!girdi.is_object()) return {};
    const auto it = girdi.find(ad);
    if (it == girdi.end() || it->is_null()) return {};
    if (it->is_string()) return altyapi::qs(it->get<std::string>());
    // A number 12 becomes "12" and true becomes "true", so a value of the wrong kind is looked up
    // like any other text and, when it matches nothing, is quoted back in the error answer.
    return QString::fromStdString(it->dump());
}

// The installed company readers and their lock.
std::mutex& okuyucu_kilidi() {
    // A static inside a function is created at first use, so the lock and the readers exist even
    // if another file's start-up code installs readers before this file's globals are built.
    static std::mutex m;
    return m;
}
FirmaOkuyuculari& kurulu_okuyucular() {
    static FirmaOkuyuculari o;
    return o;
}

QStringList firma_adlari() {
    // Works on a copy, so the reader runs without the lock held and may itself call
    // `firma_okuyuculari`. Calling an empty `std::function` would throw, hence the test before the
    // call.
    const auto oku = firma_okuyuculari().firma_adlari;
    if (!oku) return {};
    try {
        return oku();
    } catch (...) {
        // An unreadable company list reads as empty.
        return {};
    }
}

// The answer lists the valid names so that the model can repeat the call with a right one. Both
// texts go in through a single `arg` call, so a "%2" inside a given name is left as it is.
QString firma_yok(const QString& verilen) {
    const QStringList adlar = firma_adlari();
    return QStringLiteral("HATA: firma yok: %1. Mevcut firmalar: %2")
        .arg(temsil(verilen), adlar.isEmpty() ? QStringLiteral("(hiç yok)") : adlar.join(QStringLiteral(", ")));
}

// `typeid` on the reference gives the thrown type, not `std::exception`. The demangled name is
// allocated with malloc, so it is released with `free`; if demangling fails the raw name is used.
// Only the part after the last "::" is kept: "std::runtime_error" gives "runtime_error".
QString tur_adi(const std::exception& e) {
    const char* ham = typeid(e).name();
    int durum = 0;
    std::unique_ptr<char, void (*)(void*)> ad(abi::__cxa_demangle(ham, nullptr, nullptr, &durum), std::free);
    const QString tam = QString::fromLatin1(durum == 0 && ad ? ad.get() : ham);
    return tam.section(QStringLiteral("::"), -1);
}

// Tool results also travel under the role "user", so the role alone does not mark the start of a
// question. A history that began with such results would lack the tool calls they answer, and the
// service refuses that. Content that is plain text rather than a list of blocks counts as a
// question.
bool gercek_soru(const Json& mesaj) {
    if (!mesaj.is_object() || mesaj.value("role", Json()) != "user") return false;
    const auto it = mesaj.find("content");
    if (it == mesaj.end() || !it->is_array()) return true;
    for (const Json& b : *it)
        if (b.is_object() && b.value("type", Json()) == "tool_result") return false;
    return true;
}

} // namespace

void firma_okuyuculari_ayarla(FirmaOkuyuculari okuyucular) {
    // The whole set changes under the lock, so nobody sees half of the old readers and half of the
    // new. A tool that already took its copy finishes that call with the old reader.
    std::lock_guard<std::mutex> k(okuyucu_kilidi());
    kurulu_okuyucular() = std::move(okuyucular);
}

FirmaOkuyuculari firma_okuyuculari() {
    std::lock_guard<std::mutex> k(okuyucu_kilidi());
    return kurulu_okuyucular();
}

// Built once, at first use, and shared by every request. The tool names here must equal the ones
// compared in `_arac_calistir`; a name found only here would be offered to the model and then
// answered as unknown.
const Json& ARACLAR() {
    static const Json a = [] {
        Json l = Json::array();
        l.push_back(arac("firmalari_listele",
                         QStringLiteral("Programdaki firmaları hazır olma durumları (eksik girdiler) ve son işlemleriyle "
                                        "listeler. Firma adlarını doğrulamak ve genel durumu görmek için önce bunu çağır."),
                         Json::object(), {}));
        Json f = Json::object();
        f["firma"] = metin_ozelligi(QStringLiteral("Firma adı; firmalari_listele'deki adla birebir aynı olmalı."));
        l.push_back(arac("firma_durumu",
                         QStringLiteral("Bir firmanın ayrıntılı durumu: hesap planı, ekstre ve banka kural dosyası var mı, "
                                        "banka hesapları, üretilmiş rapor dosyaları, son işlem. Ad listedekiyle birebir "
                                        "eşleşmeli."),
                         f, {QStringLiteral("firma")}));
        Json r = Json::object();
        r["firma"] = metin_ozelligi(QStringLiteral("Firma adı (listedeki gibi)."));
        r["tur"] = metin_ozelligi(QStringLiteral("denetim: denetim botu (hatalar ve uyarılar); aktarim: üretim raporu "
                                                 "(hangi hareket hangi hesaba gitti); pos: POS masrafı raporu."),
                                  {QStringLiteral("denetim"), QStringLiteral("aktarim"), QStringLiteral("pos")});
        l.push_back(arac("rapor_oku", QStringLiteral("Firmanın istenen türdeki en yeni raporunu (Markdown) okur."), r,
                         {QStringLiteral("firma"), QStringLiteral("tur")}));
        Json g = Json::object();
        g["firma"] = metin_ozelligi(QStringLiteral("Firma adı (listedeki gibi)."));
        // Taking the choices from `GOREV_TURLERI` keeps the schema and the check in
        // `_arac_gorev_olustur` in agreement.
        QStringList turler;
        for (const auto& t : GOREV_TURLERI()) turler << t.first;
        g["tur"] = metin_ozelligi(
            QStringLiteral("banka_aktarim: ana banka hesabının aktarımı (üretim + denetim); pos_masrafi: POS masrafı "
                           "fişi; ogren_analiz: ekstre analizi ve kural önerisi; velon_ogren: üretilen Velon "
                           "dosyasındaki elle düzeltmelerden öğrenip yeniden üretme; mutabakat: muavin ile ekstrenin "
                           "mutabakatı ve eksik KMH fişi (önce Velon muavin dökümü yüklenmiş olmalı)."),
            turler);
        g["gerekce"] = metin_ozelligi(QStringLiteral("Kullanıcıya gösterilecek tek cümlelik gerekçe."));
        l.push_back(arac("gorev_olustur",
                         QStringLiteral("Görev panosuna onay bekleyen bir iş ekler. İş yalnızca kullanıcı onaylarsa "
                                        "çalışır; sen çalıştıramazsın."),
                         g, {QStringLiteral("firma"), QStringLiteral("tur"), QStringLiteral("gerekce")}));
        return l;
    }();
    return a;
}

// `QString::number` ignores the locale, so the decimal sign is a point: 0.01234 shows as
// "$0.0123", and a cost under 0.00005 shows as "$0.0000".
QString Cevap::maliyet_metni() const {
    return QStringLiteral("≈ $%1 (toplam $%2)")
        .arg(QString::number(maliyet, 'f', 4), QString::number(toplam_maliyet, 'f', 4));
}

QString temsil(const QString& s) {
    // Double quotes are chosen only when they save escaping: O'Neil becomes "O'Neil", while a text
    // holding both kinds, a'b"c, becomes 'a\'b"c'. Line breaks are written as \n and \r, so the
    // quoted name stays on one line of the answer.
    const bool cift = s.contains(QLatin1Char('\'')) && !s.contains(QLatin1Char('"'));
    const QChar tirnak = cift ? QLatin1Char('"') : QLatin1Char('\'');
    QString o = tirnak;
    for (const QChar c : s) {
        if (c == QLatin1Char('\\')) o += QStringLiteral("\\\\");
        else if (c == tirnak) o += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n')) o += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) o += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) o += QStringLiteral("\\t");
        else o += c;
    }
    return o + tirnak;
}

// The exact match comes first so that two listed names sharing a search key can each still be
// reached by their full spelling. Among key matches the list order decides. The result is the
// listed spelling, which the other readers are then called with.
std::optional<QString> _firma_dogrula(const QString& ad) {
    const QStringList adlar = firma_adlari();
    if (adlar.contains(ad)) return ad;
    const auto arama_anahtari = firma_okuyuculari().arama_anahtari;
    if (!arama_anahtari) return std::nullopt;
    const QString anahtar = arama_anahtari(ad);
    // Without this stop, a name that folds to nothing would match the first listed company whose
    // key is empty as well.
    if (anahtar.isEmpty()) return std::nullopt;
    for (const QString& a : adlar)
        if (arama_anahtari(a) == anahtar) return a;
    return std::nullopt;
}

QString _arac_firmalari_listele() {
    const auto listele = firma_okuyuculari().firmalari_listele;
    return json_yazi(listele ? listele() : Json::array());
}

QString _arac_firma_durumu(const Json& girdi) {
    const QString verilen = alan(girdi, "firma");
    const auto ad = _firma_dogrula(verilen);
    if (!ad) return firma_yok(verilen);
    // The readers are fetched anew for each step and may have been replaced since the name was
    // checked, so this one is tested too. What it throws is turned into text by `_arac_calistir`.
    const auto durum = firma_okuyuculari().firma_durumu;
    if (!durum) return firma_yok(verilen);
    return json_yazi(durum(*ad));
}

// Looks at the files directly in the two folders, not in deeper ones. An unknown kind leaves the
// marker empty and returns early, because every file name contains an empty text and any Markdown
// file would pass.
QString _rapor_bul(const QString& firma_dizini, const QString& tur) {
    QString im;
    for (const auto& [anahtar, deger] : RAPOR_IMLERI())
        if (anahtar == tur) im = deger;
    if (im.isEmpty()) return {};
    QString en_yeni;
    QDateTime zaman;
    for (const QString& dizin : QStringList{firma_dizini + QStringLiteral("/Fis_Raporu"), firma_dizini}) {
        for (const QFileInfo& b : QDir(dizin).entryInfoList(QDir::Files)) {
            if (b.suffix().toLower() != QLatin1String("md") || !b.fileName().contains(im)) continue;
            const QDateTime z = b.lastModified();
            // The first match is taken whatever its time. Later ones must be strictly newer, so
            // with equal times the file in `Fis_Raporu`, searched first, wins.
            if (en_yeni.isEmpty() || z > zaman) {
                en_yeni = b.absoluteFilePath();
                zaman = z;
            }
        }
    }
    return en_yeni;
}

QString _arac_rapor_oku(const Json& girdi) {
    const QString verilen = alan(girdi, "firma");
    const auto ad = _firma_dogrula(verilen);
    if (!ad) return firma_yok(verilen);
    const QString tur = alan(girdi, "tur");
    bool bilinen = false;
    for (const auto& r : RAPOR_IMLERI()) bilinen = bilinen || r.first == tur;
    // The kind comes from the model: only the three known kinds ever name a file marker.
    if (!bilinen) return QStringLiteral("HATA: bilinmeyen rapor türü: %1").arg(temsil(tur));
    const auto firma_dizini = firma_okuyuculari().firma_dizini;
    if (!firma_dizini) return firma_yok(verilen);
    const QString yol = _rapor_bul(firma_dizini(*ad), tur);
    if (yol.isEmpty())
        return QStringLiteral("HATA: %1 için '%2' raporu bulunamadı — önce aktarım çalıştırılmalı.").arg(*ad, tur);
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) return QStringLiteral("HATA: rapor okunamadı: %1").arg(dosya.errorString());
    // No more than the cut needs: a UTF-8 character takes at most four bytes.
    const QByteArray veri = dosya.read(qint64(_RAPOR_KIRP) * 4 + 4);
    // `read` hands back what it got even when it stopped on an error, so without this test a
    // partly read report would pass for a complete one.
    if (dosya.error() != QFileDevice::NoError)
        return QStringLiteral("HATA: rapor okunamadı: %1").arg(dosya.errorString());
    // At most 25000 * 4 + 4 = 100004 bytes were read, which may split the last character.
    // Three-byte characters give the shortest text for that many bytes, still over 33000 units, so
    // the split one lies beyond the cut at 25000 and never shows.
    QString metin = QString::fromUtf8(veri);
    if (metin.size() > _RAPOR_KIRP) metin = metin.left(_RAPOR_KIRP) + QStringLiteral("\n\n") + KIRPILDI;
    return QStringLiteral("DOSYA: %1\n\n%2").arg(QFileInfo(yol).fileName(), metin);
}

// Company and kind are checked before the callback is called, so the board receives only a listed
// company name and a kind from `GOREV_TURLERI`. The reason is passed on as given, empty when the
// model left it out.
QString Sohbet::_arac_gorev_olustur(const Json& girdi, const GorevIsteFn& gorev_iste) const {
    const QString verilen = alan(girdi, "firma");
    const auto ad = _firma_dogrula(verilen);
    if (!ad) return firma_yok(verilen);
    const QString tur = alan(girdi, "tur");
    bool bilinen = false;
    for (const auto& t : GOREV_TURLERI()) bilinen = bilinen || t.first == tur;
    if (!bilinen) return QStringLiteral("HATA: bilinmeyen görev türü: %1").arg(temsil(tur));
    if (!gorev_iste) return QStringLiteral("HATA: görev panosu erişilemez (arayüz dışında çalışıyorsun).");
    const std::optional<int> no = gorev_iste(tur, *ad, alan(girdi, "gerekce"));
    if (!no || *no <= 0) return QStringLiteral("HATA: görev eklenemedi.");
    // The number fills %1 first; the two texts then go in together, so a "%3" in a company's name
    // is not replaced by the label.
    return QStringLiteral("Görev #%1 panoya eklendi: %2 — %3. Durum: ONAY BEKLİYOR. Kullanıcı onaylarsa çalışır; sonucu "
                          "görev panosunda ve sonuç ekranında görecek.")
        .arg(*no)
        .arg(*ad, gorev_etiketi(tur));
}

// Exceptions end here as text because the service expects a result for each tool call: one that
// escaped would abort the whole question, while an error text lets the model correct itself or
// tell the user.
QString Sohbet::_arac_calistir(const QString& ad, const Json& girdi, const GorevIsteFn& gorev_iste) const {
    try {
        if (ad == QLatin1String("firmalari_listele")) return _arac_firmalari_listele();
        if (ad == QLatin1String("firma_durumu")) return _arac_firma_durumu(girdi);
        if (ad == QLatin1String("rapor_oku")) return _arac_rapor_oku(girdi);
        if (ad == QLatin1String("gorev_olustur")) return _arac_gorev_olustur(girdi, gorev_iste);
        return QStringLiteral("HATA: bilinmeyen araç: %1").arg(ad);
    } catch (const std::exception& e) {
        return QStringLiteral("HATA: araç çalıştırılamadı (%1): %2").arg(tur_adi(e), QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("HATA: araç çalıştırılamadı (bilinmeyen): ");
    }
}

void Sohbet::sifirla() { gecmis = Json::array(); }

void Sohbet::_gecmisi_buda() {
    if (!gecmis.is_array()) {
        gecmis = Json::array();
        return;
    }
    if (gecmis.size() <= size_t(_EN_COK_GECMIS)) return;
    // With 46 messages the cut starts at index 6 and moves forward to the next real question. If 6
    // holds tool results, 7 an answer and 8 a question, the first eight messages go and 38 remain.
    // If no question follows, the history becomes empty.
    size_t kes = gecmis.size() - size_t(_EN_COK_GECMIS);
    while (kes < gecmis.size() && !gercek_soru(gecmis[kes])) ++kes;
    gecmis.erase(gecmis.begin(), gecmis.begin() + std::ptrdiff_t(kes));
}

// Each turn sends the whole history again, including the tool calls and results added by the turns
// before it. The callbacks run on the calling thread, in the middle of the loop, and each may be
// empty.
Cevap Sohbet::sor(const QString& metin, const QStringList& gorsel_yollari, const std::optional<Json>& baglam,
                  const AkisFn& akis, const AracBildirFn& arac_bildir, const GorevIsteFn& gorev_iste) {
    // A TLS library that cannot be loaded is reported in plain words before any request. An
    // address that is not https skips the test.
    if (yz::servis_adresi().startsWith(QLatin1String("https:"), Qt::CaseInsensitive) && !QSslSocket::supportsSsl())
        throw SohbetHatasi(hata_metni::eksik_bilesen(QStringLiteral("yapay zekâ istemcisi")));
    const auto istemci = yz::istemci();
    // The limit is kept in seconds and the client takes milliseconds: 300 becomes 300000.
    istemci->zaman_asimi_ayarla(_ZAMAN_ASIMI * 1000);

    // Images are checked before anything is sent or stored.
    Json icerik = Json::array();
    for (const QString& yol : gorsel_yollari) icerik.push_back(yz::gorsel_blok(yol));
    // The tags set the program's state apart from the user's own words. The blocks go in the order
    // images, context, question.
    if (baglam)
        icerik.push_back(yz::metin_blogu(QStringLiteral("<baglam>") +
                                         QString::fromUtf8(altyapi::json_metni(*baglam, -1, false, false)) +
                                         QStringLiteral("</baglam>")));
    icerik.push_back(yz::metin_blogu(metin));

    // Pruning must come before `onceki` is taken: the rollback shortens the history to that size,
    // and a later cut at the front would make the number wrong.
    _gecmisi_buda();
    const size_t onceki = gecmis.size();
    Json soru = Json::object();
    soru["role"] = "user";
    soru["content"] = icerik;
    gecmis.push_back(soru);

    Cevap cevap;
    cevap.toplam_maliyet = toplam_maliyet;
    QStringList parcalar;
    const auto geri_al = [&] {
        while (gecmis.size() > onceki) gecmis.erase(gecmis.end() - 1);
    };
    // Everything the user is to read goes through here, so the streamed pieces and the joined
    // `metin` hold the same text.
    const auto al = [&](const QString& p) {
        parcalar << p;
        if (akis) akis(p);
    };
    try {
        bool sinirda = true;
        for (int tur = 0; tur < _EN_COK_TUR; ++tur) {
            const yz::Yanit y =
                istemci->mesaj_akisi(yz::akis_govdesi(_SISTEM, ARACLAR(), gecmis, _EN_COK_TOKEN), al);
            double usd = 0;
            // An answer without usage figures counts as costing nothing.
            if (y.kullanim)
                usd = maliyet::maliyet_hesapla(y.kullanim->girdi, y.kullanim->cikti, y.kullanim->onbellek_okuma,
                                               y.kullanim->onbellek_yazma);
            cevap.maliyet += usd;
            // The cost is booked per turn, and a failure to book it is swallowed here and below,
            // so that a full disk or a locked file does not throw away an answer already received.
            try {
                maliyet::ekle(usd);
            } catch (...) {
            }
            try {
                yz_kayit::yaz(QStringLiteral("sohbet"), QString(), 0, usd);
            } catch (...) {
            }
            // Tested after the booking, so a refused turn is still counted. The throw then removes
            // the question from the history.
            if (y.durma_sebebi == QLatin1String("refusal")) throw SohbetHatasi(RED_CUMLESI);

            Json bloklar = y.ham.contains("content") && y.ham["content"].is_array() ? y.ham["content"] : Json::array();
            // The service refuses a later request whose history holds an assistant message
            // without content, so an answer without content is kept as a short note.
            if (bloklar.empty()) bloklar.push_back(yz::metin_blogu(BOS_CEVAP));
            Json yanit = Json::object();
            yanit["role"] = "assistant";
            yanit["content"] = bloklar;
            // The blocks are stored as received, because the results added below refer to the ids
            // of the tool calls in them.
            gecmis.push_back(yanit);

            Json sonuclar = Json::array();
            if (y.durma_sebebi == QLatin1String("tool_use")) {
                for (const Json& b : bloklar) {
                    // One answer can mix text with several calls. Text was already streamed and is
                    // passed over; each call gets its own result, and all of them go back in a
                    // single message, as the service requires.
                    if (!b.is_object() || b.value("type", Json()) != "tool_use") continue;
                    ++cevap.arac_sayisi;
                    const QString ad = alan(b, "name");
                    const Json girdi = b.contains("input") ? b["input"] : Json::object();
                    // Told before the tool runs, so a listener hears of the call even when the
                    // tool then fails.
                    if (arac_bildir) arac_bildir(ad, girdi);
                    Json sonuc = Json::object();
                    sonuc["type"] = "tool_result";
                    sonuc["tool_use_id"] = b.value("id", Json(""));
                    sonuc["content"] = altyapi::ss(_arac_calistir(ad, girdi, gorev_iste));
                    sonuclar.push_back(sonuc);
                }
            }
            // Answered: any stop but a tool call (a tool stop without a call ends it as well).
            if (sonuclar.empty()) {
                // Cleared only here, so the flag is still set after the loop exactly when all
                // eight turns asked for tools.
                sinirda = false;
                break;
            }
            Json mesaj = Json::object();
            mesaj["role"] = "user";
            mesaj["content"] = sonuclar;
            gecmis.push_back(mesaj);
        }
        if (sinirda) al(QStringLiteral("\n\n") + TUR_SINIRI);
    } catch (const SohbetHatasi&) {
        geri_al();
        throw;
    } catch (const yz::IstemciHatasi& e) {
        // Client errors are turned into a Turkish sentence. The other handlers use a bare `throw`,
        // which keeps the original type for the caller.
        geri_al();
        throw SohbetHatasi(yz::turkce_hata(e));
    } catch (...) {
        geri_al();
        throw;
    }
    // Reached only on success: a failed question adds nothing to the conversation's total,
    // although its finished turns were already booked in the loop.
    toplam_maliyet += cevap.maliyet;
    cevap.toplam_maliyet = toplam_maliyet;
    // The pieces are joined without a separator, since they are fragments of running text that may
    // break inside a word.
    cevap.metin = parcalar.join(QString());
    return cevap;
}

} // namespace cekirdek::sohbet
