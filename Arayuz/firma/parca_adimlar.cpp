// The setup step strip: its texts per module, the update and the wrapping layout.
#include "Arayuz/firma/parca_adimlar.h"

#include "Arayuz/ortak/bicim.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace arayuz {

namespace fm = cekirdek::firma;

namespace parca_adimlar {

namespace {

// Captions of one module's second, third and production steps. The tables fill the fields by
// position and all are QString, so a changed field order still compiles and merely swaps texts on
// the buttons.
struct ModulMetni {
    QString iki_ad, iki_eksik, uc_ad, uc_eksik, uretim_ad, uretim_ipucu, uretim_kisa;
};
// The next-step sentences for an open second or third step. The first step's sentence is the same
// for all modules and is written in adim_cevabi.
struct ModulNotu {
    QString iki, uc;
};

// The keys of this table decide which modules modul_taniniyor accepts. It is built on the first
// call and shared afterwards.
const QMap<QString, ModulMetni>& _MODUL_METIN() {
    static const QMap<QString, ModulMetni> m{
        {QStringLiteral("banka"),
         {QStringLiteral("Banka"), QStringLiteral("Banka ekle"), QStringLiteral("Ekstre"), QStringLiteral("Ekstre yükle"),
          QStringLiteral("Aktarımı çalıştır"), QStringLiteral("Üç girdi hazır. Fiş üretilir ve doğrulanır."),
          QStringLiteral("Aktarım")}},
        {QStringLiteral("pos"),
         {QStringLiteral("Banka"), QStringLiteral("Banka ekle"), QStringLiteral("POS tanımı"),
          QStringLiteral("POS tanımı yap"), QStringLiteral("POS fişini üret"),
          QStringLiteral("POS komisyon fişi üretilir (banka fişinden AYRI yüklenir)."), QStringLiteral("POS fişi")}},
        {QStringLiteral("z"),
         {QStringLiteral("Z tanımı"), QStringLiteral("Z tanımı yap"), QStringLiteral("Z kaydı"),
          QStringLiteral("Fotoğraf ekle"), QStringLiteral("Z fişini üret"),
          QStringLiteral("Onaylı kayıtlardan hasılat fişi üretilir."), QStringLiteral("Z fişi")}},
        {QStringLiteral("zgiris"),
         {QStringLiteral("Z kaydı"), QStringLiteral("Fotoğraf ekle"), QStringLiteral("Hazır kayıt"),
          QStringLiteral("Kayıtları hazırla"), QStringLiteral("Hızlı Fiş CSV'si üret"),
          QStringLiteral("Hazır kayıtlardan Velon Hızlı Fiş CSV'si yazılır."), QStringLiteral("Hızlı Fiş")}},
        {QStringLiteral("fatura"),
         {QStringLiteral("Fatura listesi"), QStringLiteral("Excel listesi ekle"), QStringLiteral("KDV tanımı"),
          QStringLiteral("KDV tanımı yap"), QStringLiteral("Muhasebe tanımı"),
          QStringLiteral("Muhasebe Tanımları: cari→matrah kuralları (fiş üretimi sonraki aşama)."),
          QStringLiteral("Muhasebe")}},
    };
    return m;
}

// Needs an entry for each key of _MODUL_METIN: a module found only there would pass the check in
// adim_cevabi and get empty sentences for steps two and three.
const QMap<QString, ModulNotu>& _MODUL_NOT() {
    static const QMap<QString, ModulNotu> m{
        {QStringLiteral("banka"),
         {QStringLiteral("Sıradaki adım: banka hesabını tanımlayın (Banka Ekle — banka adı, muhasebe kodu, geçici hesap)."),
          QStringLiteral("Sıradaki adım: bankanın hesap ekstresini yükleyin (PDF ya da Excel; sürükleyip bırakabilirsiniz).")}},
        {QStringLiteral("pos"),
         {QStringLiteral("Sıradaki adım: banka hesabını tanımlayın — POS tanımı banka kartının içindedir."),
          QStringLiteral("Sıradaki adım: hesabın kartında 'Bu hesapta POS geliri var' kutusunu işaretleyin (Banka Düzenle).")}},
        {QStringLiteral("z"),
         {QStringLiteral("Sıradaki adım: 'Z Tanımları…' ile oran→600/391 eşlemesini ve köprü hesabı tanımlayın."),
          QStringLiteral("Sıradaki adım: 'Fotoğraf Ekle…' ile Z raporunu okutun ya da kayıtları elle girin.")}},
        {QStringLiteral("zgiris"),
         {QStringLiteral("Sıradaki adım: 'Fotoğraf Ekle…' ile Z raporunu okutun (ya da kayıtları elle girin)."),
          QStringLiteral("Sıradaki adım: kayıtları HAZIR işaretleyin — 'Sorunsuzları Hazırla' otomatik kontrolden "
                         "geçenleri birden işaretler.")}},
        {QStringLiteral("fatura"),
         {QStringLiteral("Sıradaki adım: ALIM ya da SATIŞ bölümüne girip entegratörün Excel listesini içeri alın."),
          QStringLiteral("Sıradaki adım: 'KDV Tanımları…' ile oran × tür matrisini doldurun.")}},
    };
    return m;
}

// The fallback applies only when the key is absent. A present false wins, so `iki` = false marks
// the bank step open even when the record holds accounts.
bool bayrak(const QVariantMap& ek, const char* anahtar, bool yoksa) {
    const auto i = ek.constFind(QLatin1String(anahtar));
    return i == ek.cend() ? yoksa : i->toBool();
}
// Same rule as bayrak: a present but empty text is taken as it is and does not bring back the
// fallback.
QString metin(const QVariantMap& ek, const char* anahtar, const QString& yoksa) {
    const auto i = ek.constFind(QLatin1String(anahtar));
    return i == ek.cend() ? yoksa : i->toString();
}

} // namespace

bool modul_taniniyor(const QString& modul) { return _MODUL_METIN().contains(modul); }

// Works out the strip without touching a widget, so the same record, module and context give the
// same answer. The flags of the first three steps come first, from the context or else the record;
// the earliest open one becomes the next step and selects the sentence. The fourth button is
// settled separately, from readiness and the last result. An unknown module is treated as banka.
AdimCevabi adim_cevabi(const fm::Firma& f, const QString& modul, const QVariantMap& ek) {
    // 1.
    const QString m = modul_taniniyor(modul) ? modul : QStringLiteral("banka");
    // operator[] on a const QMap returns a value, not a reference into the map; binding it to a
    // const reference keeps that copy alive until the function ends.
    const ModulMetni& T = _MODUL_METIN()[m];
    const ModulNotu& N = _MODUL_NOT()[m];
    // 2.
    const bool plan_var = !f.plan_yolu.isEmpty();
    const bool bir = bayrak(ek, "bir", plan_var);
    const bool iki = bayrak(ek, "iki", !f.banka_hesaplari.isEmpty());
    const bool uc = bayrak(ek, "uc", !f.ekstre_yolu.isEmpty());
    // 3.
    QString sira;
    // Only the first gap counts. With step 1 done, 2 open and 3 done, this is "banka": button 2
    // reads "2. " plus its missing text as "sirada", while button 3 still shows its check mark.
    if (!bir)
        sira = QStringLiteral("plan");
    else if (!iki)
        sira = QStringLiteral("banka");
    else if (!uc)
        sira = QStringLiteral("ekstre");

    AdimCevabi C;
    // 4.
    const auto adim = [&](const QString& anahtar, int no, bool tamam, const QString& ad, const QString& eksik,
                          const QString& ipucu) {
        Adim a;
        if (tamam) {
            a.metin = QStringLiteral("✔ ") + ad;
            a.durum = QStringLiteral("ok");
        } else {
            a.metin = QStringLiteral("%1. %2").arg(QString::number(no), eksik);
            // An open step behind the next one is "eksik". With steps 1 and 2 both open, 1 is
            // "sirada" and 2 is "eksik".
            a.durum = sira == anahtar ? QStringLiteral("sirada") : QStringLiteral("eksik");
        }
        a.ipucu = ipucu;
        C.adimlar.insert(anahtar, a);
    };
    // The tooltip follows the path in the record, not the `bir` flag; a context that overrides the
    // flag can pass its own `bir_ipucu` to match.
    const QString bir_ipucu = metin(
        ek, "bir_ipucu",
        plan_var ? QFileInfo(f.plan_yolu).fileName() : QStringLiteral("Velon'un 'Hesap Planı Listesi' Excel çıktısı (.xlsx)"));
    // Used only when the context has no `iki_ipucu`. Accounts are tested before the plan, so a
    // record with accounts shows their number even without a plan path.
    QString iki_ipucu_yoksa;
    if (!f.banka_hesaplari.isEmpty())
        iki_ipucu_yoksa = QStringLiteral("%1 hesap").arg(f.banka_hesaplari.size());
    else if (plan_var)
        iki_ipucu_yoksa = QStringLiteral("Banka adı + muhasebe kodu + geçici hesap");
    else
        iki_ipucu_yoksa = QStringLiteral(
            "Önce 1. adım: hesap planı olmadan banka eklenemez — muhasebe kodu hesap planından seçilir.");
    const QString uc_ipucu = metin(ek, "uc_ipucu",
                                   !f.ekstre_yolu.isEmpty() ? QFileInfo(f.ekstre_yolu).fileName()
                                                            : QStringLiteral("Banka hesap özeti (PDF ya da Excel)"));
    // Only this step takes its captions from the context; steps 2 and 3 always use the module
    // table.
    adim(QStringLiteral("plan"), 1, bir, metin(ek, "bir_ad", QStringLiteral("Hesap planı")),
         metin(ek, "bir_eksik", QStringLiteral("Hesap planı yükle")), bir_ipucu);
    adim(QStringLiteral("banka"), 2, iki, T.iki_ad, T.iki_eksik, metin(ek, "iki_ipucu", iki_ipucu_yoksa));
    adim(QStringLiteral("ekstre"), 3, uc, T.uc_ad, T.uc_eksik, uc_ipucu);
    // 5.
    if (sira == QLatin1String("plan"))
        C.sonraki_adim = metin(ek, "bir_not",
                               QStringLiteral("Sıradaki adım: Velon'dan aldığınız hesap planını yükleyin — bu modülün "
                                              "hesapları plandan seçilir."));
    else if (sira == QLatin1String("banka"))
        C.sonraki_adim = N.iki;
    else if (sira == QLatin1String("ekstre"))
        C.sonraki_adim = N.uc;
    // 6.
    const bool hazir = bayrak(ek, "hazir", f.hazir());
    C.kurulum_tamam = sira.isEmpty();
    // 7.
    const bool uretim = bayrak(ek, "uretim", false);
    // No sentence has been set yet when the setup is complete, so nothing is overwritten here. If
    // the module is not ready, or `uretim` is true, the sentence stays empty.
    if (C.kurulum_tamam && hazir && !uretim)
        C.sonraki_adim = QStringLiteral("Sıradaki adım: '%1' — %2").arg(T.uretim_ad, T.uretim_ipucu);
    // 8.
    const bool banka = m == QLatin1String("banka");
    // Only banka falls back to the record's last status; another module shows a result only if the
    // context passes a level. Trimming makes a blank level count as none, and upper case is the
    // form used for the badge lookup: " ok " is looked up as "OK" and becomes the state "ok"
    // below.
    const QString seviye =
        metin(ek, "uretim_seviye", banka ? f.son_durum_seviyesi() : QString()).trimmed().toUpper();
    Adim a;
    // A known result takes precedence over readiness for the caption, so the last outcome stays
    // visible even when inputs are missing again.
    if (!seviye.isEmpty()) {
        const QString sonuc = metin(ek, "uretim_metni", banka ? f.son_durum_metni() : QString());
        // All three texts go into one arg() call, so a "%1" inside the result text is not taken
        // for a placeholder. A level without a badge gets "•".
        a.metin = QStringLiteral("%1 %2: %3").arg(bicim::DURUM_ROZETI.value(seviye, QStringLiteral("•")), T.uretim_kisa, sonuc);
        a.durum = seviye.toLower();
        a.ipucu = metin(ek, "uretim_ipucu",
                        QStringLiteral("Son işlem: %1 — yeniden çalıştırmak için tıklayın.").arg(f.son_islem_metni()));
    } else if (hazir) {
        a.metin = QStringLiteral("4. ") + T.uretim_ad;
        a.durum = QStringLiteral("sirada");
        a.ipucu = T.uretim_ipucu;
    } else {
        a.metin = QStringLiteral("○ ") + T.uretim_kisa;
        a.durum = QStringLiteral("bekliyor");
        const auto i = ek.constFind(QStringLiteral("eksikler"));
        const QStringList eksikler = i == ek.cend() ? f.eksikler : i->toStringList();
        a.ipucu = QStringLiteral("Önce eksik adımları tamamlayın: %1").arg(eksikler.join(QStringLiteral(", ")));
    }
    // Set after all three branches, so an old result on the button does not make it clickable. The
    // first three steps keep the default true and can be pressed even when done.
    a.etkin = hazir;
    C.adimlar.insert(QStringLiteral("aktarim"), a);
    return C;
}

// ---- The setup step strip ----------------------------------------------------------------------------

AdimSeridi::AdimSeridi(QWidget* ust) : _SaranSerit(ANAHTARLAR, ust) {
    setObjectName(QStringLiteral("adim_seridi"));
}

// Applies the answer of adim_cevabi to the buttons, matching them by step key; a key without a
// button is skipped. The sentence and the completion flag are only stored, with no signal sent, so
// the caller reads them after this returns.
void AdimSeridi::guncelle(const fm::Firma& f, const QString& modul, const QVariantMap& ek) {
    const AdimCevabi C = adim_cevabi(f, modul, ek);
    for (auto i = C.adimlar.cbegin(); i != C.adimlar.cend(); ++i) {
        QPushButton* b = _dugmeler.value(i.key());
        if (!b) continue;
        b->setText(i->metin);
        b->setToolTip(i->ipucu);
        b->setEnabled(i->etkin);
        // Qt does not reapply property-based style rules when a dynamic property changes, hence
        // the explicit refresh. It is done only on a real change; on the first update the unset
        // property reads as empty and differs from any state.
        if (b->property("durum").toString() != i->durum) {
            b->setProperty("durum", i->durum);
            _stili_tazele(b);
        }
    }
    sonraki_adim = C.sonraki_adim;
    kurulum_tamam = C.kurulum_tamam;
    // Other captions may fit another number of columns.
    _yerlestir();
}

// Reads the state back from the button's property, so it reports what the last guncelle applied.
// An unknown key gives an empty text, as does a button not yet updated.
QString AdimSeridi::durum(const QString& anahtar) const {
    const QPushButton* b = _dugmeler.value(anahtar);
    return b ? b->property("durum").toString() : QString();
}

} // namespace parca_adimlar

} // namespace arayuz
