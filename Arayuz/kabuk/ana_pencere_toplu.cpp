// The main window's jobs over several bank accounts or companies: bulk statement loading, the
// batch run and its result page, the upload chain (analysis, AI pass, production, then the
// statement of the account that needs the user most), the month-end page's and the home
// page's run-all, and the statement inbox (a background scan beside the job slot, processing
// through it).
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/firma/diyalog_ekstre_toplu.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
using cekirdek::bekleyen_isler::CalistirmaHedefi;
using cekirdek::gelen_kutusu::GelenDosya;
using cekirdek::toplu_akis::HesapKesfi;
using cekirdek::toplu_akis::TopluSonuc;

QString seviye(const char* s) { return QString::fromLatin1(s); }

// Pause in milliseconds between two looks of `_zincir_devam` at the job slot. The longest wait is
// this times `_ZINCIR_BEKLE`.
constexpr int ZINCIR_ARA_MS = 300;

const QString PLANSIZ = QStringLiteral(
    "%1 — hesap planı yüklenmeden toplu ekstre yüklenemez: dosyalar hesaplara plandaki kodlarla eşlenir. Önce "
    "'Hesap Planı Yükle' ile planı yükleyin.");
const QString ARSIV_EKI = QStringLiteral(
    " · %1 hesabın önceki şablonu (%2 dosya) GEÇMİŞE ALINDI — silinmedi, BANKALAR'daki 'Geçmiş' penceresinden geri "
    "alabilirsiniz");
const QString KARAR_BEKLIYOR = QStringLiteral(
    "%1 — bankalar arası virmanlardan %2 tanesi kararınızı bekliyor: raporda 'Virman Olarak İşaretle' ya da "
    "'Tespiti Kaldır' deyip 'Tümünü Üret'e basın.");
const QString URETILDI = QStringLiteral("%1 — %2 hesabın fiş dosyası üretildi");
const QString HESAP_BEKLIYOR = QStringLiteral(
    " · %1 hareket hesap bekliyor: '—' hücresine çift tıklayıp hesap seçin (öteki hesaplar BANKALAR listesinde)");
const QString BASKA_IS = QStringLiteral("Şu an başka bir iş sürüyor — bitince tekrar deneyin.");
const QString YENIDEN_URET_BASLIK = QStringLiteral("Fişleri yeniden üret");
const QString YENIDEN_URET_METIN = QStringLiteral("%1 firmada %2 banka hesabının fişi yeniden üretilecek:\n%3");
const QString YENIDEN_URET_AYRINTI = QStringLiteral(
    "KMH ve POS fişleri aynı koşuda yenilenir. Fiş dosyalarında Excel'de ELLE yaptığınız düzeltmeler varsa yeniden "
    "üretim onları siler — düzeltmeleri Ekstre sekmesinde yapıp 'Kaydet ve Hafızaya Al' deyin.");

} // namespace

// Stands in for the file picker of `toplu_yukle` when set: it gets the parent, the title, the
// start folder and the filter, and returns the chosen paths. An empty list counts as a cancelled
// picker.
std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)> AnaPencere::secici;

// ---- Bulk loading -------------------------------------------------------------------------------

void AnaPencere::toplu_yukle(const QString& firma_adi, const QStringList& yollar_) {
    // The company is read before anything is asked. An engine error brings its own sentence for
    // the user; every other exception goes through the general translation, and both end the load.
    cekirdek::firma::Firma f;
    try {
        f = cekirdek::firma::firma_bilgisi(firma_adi);
    } catch (const cekirdek::MotorHatasi& e) {
        bildir(e.cumle(), seviye(pb::HATA));
        return;
    } catch (...) {
        bildir(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()), seviye(pb::HATA));
        return;
    }
    // The dialog assigns files to codes of the chart: without one it is never opened.
    if (f.plan_yolu.isEmpty()) {
        _uyari_bildir(PLANSIZ.arg(firma_adi));
        return;
    }
    // Paths given by the caller skip the picker. A cancelled picker leaves the list empty and ends
    // the load without a message.
    QStringList yollar = yollar_;
    if (yollar.isEmpty()) {
        const QString baslik = QStringLiteral("%1 — banka ekstreleri").arg(firma_adi);
        const QString suzgec = QStringLiteral("Ekstre (*.pdf *.xls *.xlsx);;Tüm dosyalar (*)");
        yollar = secici ? secici(this, baslik, f.dizin, suzgec)
                        : QFileDialog::getOpenFileNames(this, baslik, f.dizin, suzgec);
        if (yollar.isEmpty()) return;
    }
    // Acceptance alone is not enough: the code below reads the load's record through `D.yukleme`,
    // so a missing record ends the method too.
    const auto D = toplu_ekstre_ac(f, yollar, this);
    if (!D.kabul || !D.yukleme) return;

    // The company page is prepared first, yet each step on it below checks that it holds this
    // company, so that another company's results are not dropped.
    _firma_hazirla(firma_adi);
    // The bank tab shows no result of outputs the load archived or removed.
    if (ekran_firma->firma.ad == firma_adi)
        for (const QString& kod : D.yukleme->eskiyen) ekran_firma->sekme_bankalar->sonucu_dusur(kod);
    try {
        if (ekran_firma->firma.ad == firma_adi) ekran_firma->yenile();
    } catch (...) {
        // The page shows the company as it was; the next opening reads it again.
    }
    ciktilar->yenile();
    // The pair holds the number of accounts and the number of files archived. With (2, 5) the
    // message gains "2 hesabın önceki şablonu (5 dosya)"; with no account archived nothing is
    // added.
    const QString ek = D.arsivlenen.first > 0 ? ARSIV_EKI.arg(D.arsivlenen.first).arg(D.arsivlenen.second) : QString();
    bildir(QStringLiteral("%1 — %2%3").arg(firma_adi, D.yukleme->durum_metni(), ek), seviye(pb::OK));
    // The run starts last, when the page and the output list already show the new load.
    if (D.calistir_istendi) toplu_baslat(firma_adi);
}

// ---- Batch run ------------------------------------------------------------------------------------

bool AnaPencere::toplu_baslat(const QString& firma, bool uret, std::optional<int> gorev_no) {
    // A production first sends the accounts added in the program; the gate calls again then.
    if (uret && !_bekleyen_kapisi(firma, [this, firma, gorev_no] { toplu_baslat(firma, true, gorev_no); }))
        return false;
    // Every batch run starts from an idle chain.
    _yukleme_zinciri.clear();
    _zincir_uretimde = false;
    // Only an analysis that no task asked for, in a company without a live bank voucher, opens the
    // upload chain. The chain produces without asking again, so vouchers already in use keep it
    // from starting. The earlier run's result is dropped with it, until `_toplu_bitti` stores the
    // new one.
    if (!uret && !gorev_no && !_calisan_banka_fisi_var(firma)) {
        _yukleme_zinciri = firma;
        _son_toplu = QVariant();
    }
    const QString etiket = uret ? QStringLiteral("toplu koşu (üretim)") : QStringLiteral("toplu koşu (analiz)");
    // The chain fields are set before the start because `_toplu_bitti` compares them with the
    // company of the result.
    const bool basladi = _basla(new isciler::TopluKosuIscisi(firma, uret), firma, etiket,
                                [this](const QVariant& v) { _toplu_bitti(v); }, gorev_no);
    // A refused start must leave no chain behind, or a later result of the same company would be
    // taken for a part of it.
    if (!basladi) {
        _yukleme_zinciri.clear();
        _zincir_uretimde = false;
    }
    return basladi;
}

bool AnaPencere::_calisan_banka_fisi_var(const QString& firma) const {
    try {
        namespace gd = cekirdek::gecmis_deposu;
        // Archived files are still listed among the outputs, so their keys are collected first and
        // taken out of the search below.
        const QSet<QString> arsivli = gd::arsivli_anahtarlar(firma, gd::BANKA_MODULLERI());
        static const QSet<QString> TURLER{QStringLiteral("banka"), QStringLiteral("kmh"), QStringLiteral("pos")};
        for (const cekirdek::firma::Cikti& c : cekirdek::firma::ciktilar(firma)) {
            if (!TURLER.contains(c.tur)) continue;
            // A voucher counts as live when it has a key and the archive does not hold that key.
            // With outputs of keys A and B and only A archived, B makes the answer true. An output
            // without a key cannot be compared and is passed over.
            const QString anahtar = gd::cikti_anahtari(c.sozluk());
            if (!anahtar.isEmpty() && !arsivli.contains(anahtar)) return true;
        }
        return false;
    } catch (...) {
        // Unknown: better no automatic production over vouchers that may be in use.
        return true;
    }
}

void AnaPencere::_toplu_sayfasini_goster() {
    // The splitter and the rail follow the page in front, so they are refreshed after the switch
    // and not before it.
    yigin->setCurrentWidget(ekran_toplu);
    _bolmeyi_ayarla();
    _raili_tazele();
}

void AnaPencere::_toplu_bitti(const QVariant& v) {
    // The progress display closes before the payload is checked, so a result of another type does
    // not leave it open.
    _ilerlemeyi_kapat();
    if (!v.canConvert<TopluSonuc>()) return;
    const TopluSonuc S = v.value<TopluSonuc>();
    _son_toplu = v;
    _firma_hazirla(S.firma);
    // A page that cannot be read again must not cost the user the result: the error is swallowed
    // and the batch page is still filled below.
    try {
        if (ekran_firma->firma.ad == S.firma) ekran_firma->yenile();
    } catch (...) {
    }
    ciktilar->goster(S.firma);
    ekran_toplu->goster(S);

    // The result belongs to the chain only when the company matches as well; a run of another
    // company leaves this false and shows the batch page.
    bool zincirde = !_yukleme_zinciri.isEmpty() && _yukleme_zinciri == S.firma;
    const bool karar_bekliyor = !S.onay_bekleyen.isEmpty() || !S.belirsiz.isEmpty();
    const QString durum = QStringLiteral("%1 — %2").arg(S.firma, S.durum_metni());

    // The chain's production has ended: the statement of an account, or the batch page.
    if (zincirde && _zincir_uretimde) {
        _yukleme_zinciri.clear();
        _zincir_uretimde = false;
        ekran_firmalar->yenile();
        statusBar()->showMessage(durum);
        // The statement opens only when no transfer pair waits for a decision and no account
        // failed in production. In every other case the batch page comes to the front, where the
        // accounts can be seen together.
        const bool hatasiz = std::none_of(S.hesaplar.begin(), S.hesaplar.end(),
                                          [](const HesapKesfi& h) { return !h.uretim_hatasi.isEmpty(); });
        if (!karar_bekliyor && hatasiz && _zincirden_ekstreye(S)) return;
        _toplu_sayfasini_goster();
        return;
    }
    // Transfer pairs wait for the user: the chain stops after its analysis.
    if (zincirde && karar_bekliyor) {
        _yukleme_zinciri.clear();
        // The number shown adds the pairs waiting for approval and the uncertain movements: 2
        // pairs and 3 movements read as 5. The chain is cleared before the warning, so
        // `_zincir_devam` finds nothing to go on with.
        _uyari_bildir(KARAR_BEKLIYOR.arg(S.firma).arg(S.onay_bekleyen.size() + S.belirsiz_hareket()));
        zincirde = false;
    }
    // While a chain goes on, the page in front stays.
    if (!zincirde) _toplu_sayfasini_goster();
    ekran_firmalar->yenile();
    statusBar()->showMessage(durum);
    // Queued rather than called, so that this handler returns to the event loop first. A
    // production run has no AI pass after it.
    if (!S.uret) QTimer::singleShot(0, this, [this] { _toplu_sonrasi_yz(); });
}

void AnaPencere::_zincir_devam(int _deneme) {
    // Entered again by its own timer, so the state is checked each time: a chain cleared during
    // the wait, or one already producing, ends the retries here.
    if (_yukleme_zinciri.isEmpty() || _zincir_uretimde) return;
    // A result handler runs before its job's thread has ended: wait for the slot, never block.
    if (is_suruyor()) {
        // Each try that finds the slot taken sets a timer for the next one, and the attempt number
        // bounds them. After the last one the chain is given up, so no production starts long
        // after the analysis it belongs to.
        if (_deneme < _ZINCIR_BEKLE)
            QTimer::singleShot(ZINCIR_ARA_MS, this, [this, _deneme] { _zincir_devam(_deneme + 1); });
        else
            _yukleme_zinciri.clear();
        return;
    }
    // A copy, since the member is emptied when the chain ends while the job still needs the name.
    const QString firma = _yukleme_zinciri;
    // Set before the start: by this flag `_toplu_bitti` tells the chain's production from its
    // analysis. The start goes to `_basla` directly because `toplu_baslat` would clear the chain
    // first.
    _zincir_uretimde = true;
    if (!_basla(new isciler::TopluKosuIscisi(firma, true), firma, QStringLiteral("fiş dosyaları üretiliyor"),
                [this](const QVariant& v) { _toplu_bitti(v); })) {
        _yukleme_zinciri.clear();
        _zincir_uretimde = false;
    }
}

bool AnaPencere::_zincirden_ekstreye(const TopluSonuc& S) {
    // Only accounts whose vouchers were produced can be opened. With none, false sends the caller
    // to the batch page.
    QList<HesapKesfi> uretilen;
    for (const HesapKesfi& h : S.hesaplar)
        if (h.uretildi) uretilen << h;
    if (uretilen.isEmpty()) return false;
    // The accounts come in code order: the first of the largest wins a tie.
    const HesapKesfi* hedef = &uretilen.first();
    int bekleyen = 0;
    // Finds the account with the most waiting movements and adds up all of them. Counts of 3, 7
    // and 7 open the second account, as an equal count does not replace it, and the message speaks
    // of 17.
    for (const HesapKesfi& h : uretilen) {
        bekleyen += h.bekleyen_sayisi;
        if (h.bekleyen_sayisi > hedef->bekleyen_sayisi) hedef = &h;
    }
    try {
        // With movements waiting, the statement opens filtered to them; with none, the same tab
        // opens unfiltered. An account that cannot be selected returns false, before any success
        // message.
        if (hedef->bekleyen_sayisi > 0) {
            if (!_bekleyenleri_goster(S.firma, hedef->kod)) return false;
        } else {
            if (!_toplu_hesap_ac(S.firma, hedef->kod)) return false;
            QTimer::singleShot(0, this, [this] { _ekstre_sekmesine_git(); });
        }
    } catch (...) {
        return false;
    }
    QString metin = URETILDI.arg(S.firma).arg(uretilen.size());
    if (bekleyen > 0) metin += HESAP_BEKLIYOR.arg(bekleyen);
    bildir(metin, seviye(pb::OK));
    return true;
}

bool AnaPencere::_toplu_hesap_ac(const QString& firma, const QString& kod) {
    try {
        // Asking for the company does not prove that its page came up, so the page in front and
        // its company are checked before the account is selected. Each failure, an exception
        // included, becomes false.
        firmayi_ac(firma);
        if (yigin->currentWidget() != ekran_firma || ekran_firma->firma.ad != firma) return false;
        return ekran_firma->sekme_bankalar->_kodu_sec(kod);
    } catch (...) {
        return false;
    }
}

bool AnaPencere::_bekleyenleri_goster(const QString& firma, const QString& kod) {
    if (!_toplu_hesap_ac(firma, kod)) return false;
    // The tab is changed on the next turn of the event loop, after the selection above has
    // returned.
    QTimer::singleShot(0, this, [this] { _ekstre_bos_suzgec(); });
    return true;
}

void AnaPencere::_ekstre_bos_suzgec() {
    // The vouchers exist by now, so a tab that cannot be shown is no failure of the job; the page
    // then stays as it is.
    try {
        ekran_firma->sekme_bankalar->sonuc->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
    } catch (...) {
    }
}

void AnaPencere::_ekstre_sekmesine_git() {
    try {
        ekran_firma->sekme_bankalar->sonuc->_sekmeye_git(QStringLiteral("Ekstre"));
    } catch (...) {
    }
}

void AnaPencere::_topludan_don() {
    // A batch page with a result leads back to that result's company; one without a result, or
    // with an unnamed company, leads to the company list.
    if (ekran_toplu->sonuc && !ekran_toplu->sonuc->firma.isEmpty())
        firmayi_ac(ekran_toplu->sonuc->firma);
    else
        _firmalara_don();
}

// ---- Month-end and run-all ----------------------------------------------------------------------

void AnaPencere::ay_kapanisini_ac() {
    try {
        cekirdek::gelen_kutusu::klasoru_hazirla();
    } catch (...) {
        // The scan reports a missing folder as an empty inbox.
    }
    ekran_ay->yenile();
    yigin->setCurrentWidget(ekran_ay);
    _bolmeyi_ayarla();
    _raili_tazele();
    statusBar()->showMessage(_dinlenme_metni());
    // The scan comes last and runs in the background, so the page is already in front when
    // `_gelen_tarandi` fills in its inbox.
    gelen_tara();
}

void AnaPencere::_ay_firma_ac(const QString& firma, const QString& hedef) {
    // As the home page's pending-work rows go; nothing is run.
    _bekleyen_ise_git(QVariantMap{{QStringLiteral("firma"), firma}, {QStringLiteral("hedef"), hedef}});
}

QList<CalistirmaHedefi> AnaPencere::hedefleri_coz(const QVariantList& liste) {
    QList<CalistirmaHedefi> sonuc;
    for (const QVariant& v : liste) {
        // The exact type is compared besides `canConvert`, because a QVariant can also report a
        // conversion for a value that merely converts to the type. The shapes are tried in order:
        // a ready target, a map with named fields, then a list.
        if (v.canConvert<CalistirmaHedefi>() && v.metaType() == QMetaType::fromType<CalistirmaHedefi>()) {
            sonuc << v.value<CalistirmaHedefi>();
        } else if (v.metaType() == QMetaType::fromType<QVariantMap>()) {
            const QVariantMap m = v.toMap();
            sonuc << CalistirmaHedefi{m.value(QStringLiteral("firma")).toString(),
                                      m.value(QStringLiteral("hesap")).toString(),
                                      m.value(QStringLiteral("kural_yolu")).toString()};
        } else if (v.canConvert<QStringList>()) {
            // A list is read by position as company, account and rule file. A list of two or four
            // entries gives no target and is skipped, so the result can be shorter than the input.
            const QStringList l = v.toStringList();
            if (l.size() == 3) sonuc << CalistirmaHedefi{l[0], l[1], l[2]};
        }
    }
    return sonuc;
}

bool AnaPencere::ay_calistir(const QList<CalistirmaHedefi>& hedefler, std::optional<int> gorev_no) {
    // An empty target list starts nothing and is reported like a refused start.
    if (hedefler.isEmpty()) return false;
    return _basla(new isciler::AyKapanisiIscisi(hedefler), cekirdek::ay_kapanisi::IS_BASLIGI,
                  QStringLiteral("%1 hesap üretimi").arg(hedefler.size()), [this](const QVariant& v) { _ay_bitti(v); },
                  gorev_no);
}

bool AnaPencere::_ana_hepsini_uret(const QList<CalistirmaHedefi>& hedefler) {
    if (hedefler.isEmpty()) return false;
    // Asked before the question box, so the user does not confirm something that cannot start.
    // `_basla` still has the last word afterwards.
    if (is_suruyor()) {
        _uyari_bildir(BASKA_IS);
        return false;
    }
    // Several accounts of a company count as one company: targets in A, B and A read as 2
    // companies with 3 accounts, listed as "A, B".
    QStringList firmalar;
    for (const CalistirmaHedefi& h : hedefler)
        if (!firmalar.contains(h.firma)) firmalar << h.firma;
    firmalar.sort();
    QMessageBox kutu(this);
    kutu.setIcon(QMessageBox::Question);
    kutu.setWindowTitle(YENIDEN_URET_BASLIK);
    kutu.setText(YENIDEN_URET_METIN.arg(firmalar.size()).arg(hedefler.size()).arg(firmalar.join(QStringLiteral(", "))));
    kutu.setInformativeText(YENIDEN_URET_AYRINTI);
    QPushButton* uret = kutu.addButton(QStringLiteral("Yeniden Üret"), QMessageBox::AcceptRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Enter and Escape both land on the cancel button, because producing again overwrites
    // corrections made by hand in the voucher files.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // Compared with the one accepting button, so closing the box in another way counts as a
    // refusal.
    if (kutu.clickedButton() != uret) return false;
    // The question's event loop let any earlier thread end; the targets are copied.
    const QList<CalistirmaHedefi> kopya = hedefler;
    return ay_calistir(kopya);
}

void AnaPencere::_ana_toplu_firma() {
    // The list page carries out the action itself; the home page is read again afterwards to show
    // what came of it.
    ekran_firmalar->_toplu_firma();
    ekran_karsilama->yenile();
}

void AnaPencere::_ay_bitti(const QVariant& v) {
    _ilerlemeyi_kapat();
    if (!v.canConvert<cekirdek::ay_kapanisi::CalistirmaSonucu>()) return;
    const auto S = v.value<cekirdek::ay_kapanisi::CalistirmaSonucu>();
    ekran_ay->yenile();
    ekran_firmalar->yenile();
    ekran_karsilama->yenile();
    // With errors the message names only the first one, as company, account and cause, after the
    // overall summary. The pages above are refreshed in both cases, since a run with errors may
    // still have produced some accounts.
    if (S.hatalar.isEmpty()) {
        bildir(S.durum_metni(), seviye(pb::OK));
        return;
    }
    const auto& h = S.hatalar.first();
    _uyari_bildir(S.durum_metni() + QStringLiteral(" — %1 · %2: %3").arg(h.firma, h.hesap, h.neden));
}

// ---- Statement inbox ----------------------------------------------------------------------------

void AnaPencere::gelen_tara() {
    // One scan at a time: a request during a scan is dropped and not queued. The scan has an
    // executor of its own, so it does not take the job slot.
    if (_gelen_yurutucu && _gelen_yurutucu->calisiyor()) return;
    auto* isci = new isciler::GelenTaramaIscisi(_gelen_tarayici);
    connect(isci, &isciler::GelenTaramaIscisi::bitti, this, &AnaPencere::_gelen_tarandi);
    auto* y = new isciler::IsYurutucu(isci, this);
    // The executor goes once its thread has ended.
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    _gelen_yurutucu = y;
    y->basla();
}

void AnaPencere::_gelen_tarandi(const QVariant& v) {
    // A result of another type leaves this at its default, and the page still gets an answer for
    // its request.
    isciler::GelenTaramaSonucu S;
    if (v.canConvert<isciler::GelenTaramaSonucu>()) S = v.value<isciler::GelenTaramaSonucu>();
    ekran_ay->gelen_goster(S.dosyalar, S.hata);
}

bool AnaPencere::gelen_isle(const QList<GelenDosya>& gelenler, std::optional<int> gorev_no) {
    // As with the month-end run, an empty selection is reported as not started.
    if (gelenler.isEmpty()) return false;
    return _basla(new isciler::GelenIslemeIscisi(gelenler), QStringLiteral("Gelen kutusu"),
                  QStringLiteral("%1 ekstre işleme").arg(gelenler.size()),
                  [this](const QVariant& v) { _gelen_islendi(v); }, gorev_no);
}

void AnaPencere::_gelen_islendi(const QVariant& v) {
    _ilerlemeyi_kapat();
    if (!v.canConvert<cekirdek::gelen_kutusu::IslemeSonucu>()) return;
    const auto S = v.value<cekirdek::gelen_kutusu::IslemeSonucu>();
    ekran_ay->yenile();
    ekran_firmalar->yenile();
    // The inbox on the page is older than this processing, so a new scan is asked for.
    gelen_tara();
    QString metin = S.durum_metni();
    if (!S.islenen.isEmpty()) {
        QStringList satirlar;
        // At most three processed files are listed, joined by " | ": with five, the first three
        // appear and the summary before them stands for the rest.
        for (qsizetype i = 0; i < std::min<qsizetype>(3, S.islenen.size()); ++i)
            satirlar << cekirdek::gelen_kutusu::satir_metni(S.islenen[i]);
        metin += QStringLiteral(": ") + satirlar.join(QStringLiteral(" | "));
    }
    if (!S.hatalar.isEmpty())
        metin += QStringLiteral(" — işlenemeyen: %1 (%2)").arg(S.hatalar.first().first, S.hatalar.first().second);
    // A warning is due when a file could not be processed, and also when a processed one reports
    // errors of its own; the text above names only the first file of the former kind.
    const bool sorunlu = !S.hatalar.isEmpty() || std::any_of(S.islenen.begin(), S.islenen.end(),
                                                              [](const auto& k) { return k.hata > 0; });
    bildir(metin, seviye(sorunlu ? pb::UYARI : pb::OK));
}

} // namespace arayuz
