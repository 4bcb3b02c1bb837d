// The rule panel of the statement tab: a key from the descriptions, its matches counted as the
// engine's "içerir" rule matches, a target account, and "Uygula" writing a rule at the end of
// the account's rule file (or retargeting the one rule every match came from), or "Eşleşenlere
// Ata" turning the matches into fingerprint decisions.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace dn = arayuz::diyalog_oneri;
namespace kd = cekirdek::kural_duzen;
namespace on = cekirdek::oneri;

// Used twice: as the target button's tooltip when the panel is built, and again by
// _kural_hedef_yaz, which puts the full account text above it once the caption had to be
// shortened.
const QString HEDEF_IPUCU = QStringLiteral(
    "Hesap seçme penceresini açar — kod ya da adla arayın ('770' de 'masraf' da bulur; Türkçe harf gerekmez).");
// Stands in the note only until _ekstre_kural_durumu gets past its early return; from then on that
// method writes the note to fit the key, the matches and the chosen account.
const QString KURAL_ILK_NOTU = QStringLiteral(
    "Kural, firma özel kural dosyasının SONUNA eklenir ve sonraki ekstrelerde öğrenme gerekmeden uygulanır.");

// Draws one numbered step of the panel's guide line. Two state words are recognised, "bitti"
// (done) and "sirada" (current); any other value falls to the grey waiting style, which is how
// "bekliyor" is handled. adim("bitti", 2, "Hedef: 770") gives a green "✔ 2. Hedef: 770".
QString adim(const QString& durum, int no, const QString& metin) {
    QString isaret, renk, agirlik;
    if (durum == u"bitti") isaret = QStringLiteral("✔"), renk = QStringLiteral("#1a7f37"), agirlik = QStringLiteral("600");
    else if (durum == u"sirada") isaret = QStringLiteral("●"), renk = QString::fromLatin1(b::VURGU), agirlik = QStringLiteral("600");
    else isaret = QStringLiteral("○"), renk = QStringLiteral("#8a99a6"), agirlik = QStringLiteral("400");
    // The label shows rich text, so the caption is escaped before it goes in. All five strings are
    // passed in one arg call, which fills the markers in a single pass: a caption that itself
    // holds "%1" is not expanded a second time.
    return QStringLiteral("<span style=\"color:%1; font-weight:%2\">%3 %4. %5</span>")
        .arg(renk, agirlik, isaret, QString::number(no), metin.toHtmlEscaped());
}

} // namespace

// ---- Building ----

QWidget* EkranSonuc::_ekstre_kural_paneli_kur(QWidget* ust) {
    // Creates the widgets and wires them, but puts only the step label and four empty rows into
    // the layout. The others get their place when _kural_satirlarini_diz runs; until then they are
    // merely children of the frame, which owns them wherever they are moved later.
    auto* p = new QFrame(ust);
    p->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(p);
    d->setContentsMargins(10, 6, 10, 6);
    d->setSpacing(4);
    kural_adimlar = new QLabel(p);
    kural_adimlar->setTextFormat(Qt::RichText);
    kural_adimlar->setWordWrap(true);
    b::daraltilabilir({kural_adimlar});
    d->addWidget(kural_adimlar);

    // Its key, its target, its buttons, the check box and the note in up to four rows, as
    // many side by side as the panel's width allows (`_kural_satirlarini_diz`).
    for (int i = 0; i < 4; ++i) {
        // The row list must be filled here, before any arranging: _kural_satirlarini_diz reads the
        // spacing from its first entry and addresses the rows by the indexes 0 to 3.
        auto* satir = new QHBoxLayout;
        satir->setSpacing(6);
        kural_satirlari << satir;
        d->addLayout(satir);
    }
    kural_anahtar_etiketi = new QLabel(QStringLiteral("Anahtar:"), p);
    kural_anahtar = new QLineEdit(p);
    kural_anahtar->setPlaceholderText(QStringLiteral("açıklamadan kopyaladığınız parçayı yapıştırın — ör. KESİNTİ VE EKLERİ"));
    kural_anahtar->setClearButtonEnabled(true);
    kural_anahtar->setMinimumWidth(_KURAL_ALAN_EN_AZ);
    kural_sayac = new b::EtiketDar(QString(), p);
    kural_sayac->setObjectName(QStringLiteral("altbaslik"));
    kural_sayac->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // its width is set by its text
    kural_hedef_etiketi = new QLabel(QStringLiteral("Hedef hesap:"), p);
    kural_hedef = new QPushButton(dn::_HESAP_SEC_METNI, p);
    kural_hedef->setFont(b::kod_yazitipi());
    kural_hedef->setToolTip(HEDEF_IPUCU);
    // The horizontal policy ignores the caption's own width, so a long account name cannot widen
    // the panel. The minimum width below keeps the button usable, and _kural_hedef_yaz shortens
    // the caption to whatever width results.
    kural_hedef->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    kural_hedef->setMinimumWidth(_KURAL_ALAN_EN_AZ);
    // The whole caption is kept in a property because the visible text may be cut; reading the
    // button's text back would give the shortened form.
    kural_hedef->setProperty("tam_metin", dn::_HESAP_SEC_METNI);
    kural_hedef->installEventFilter(this);
    kural_kapat = new QPushButton(QStringLiteral("Kapat"), p);
    kural_kapat->setToolTip(QStringLiteral("Paneli kapatır — hiçbir şey yazılmaz (Esc de kapatır)."));
    kural_eslesen_ata = new QPushButton(QStringLiteral("Eşleşenlere Ata"), p);
    kural_eslesen_ata->setToolTip(QStringLiteral(
        "Anahtarla eşleşen BÜTÜN satırlara (zaten bir hesapta olanlar dahil) seçili hedef hesabı kullanıcı kararı olarak "
        "yazar. Kararlar LACİVERT bekler; 'Kaydet ve Hafızaya Al' deyince öğrenilir ve sonraki ekstrelerde kendiliğinden "
        "gelir."));
    // Offered only when an account is chosen and at least one matching row already has an account;
    // _ekstre_kural_durumu shows it then.
    kural_eslesen_ata->hide();
    kural_uygula = new QPushButton(QStringLiteral("Uygula"), p);
    kural_uygula->setObjectName(QStringLiteral("birincil"));
    kural_uygula->setEnabled(false);
    kural_yay_kutusu = new QCheckBox(QStringLiteral("Firmanın tüm banka hesaplarına uygula"), p);
    kural_yay_kutusu->setToolTip(QStringLiteral(
        "İşaretlenirse kural, firmanın BÜTÜN banka hesaplarının kural dosyasına yazılır — aynı cari her hesapta aynı "
        "yere gider. Banka kodu, geçici hesap ve fiş eki gibi hesaba ÖZEL alanlar taşınmaz. Etkilenen hesapların "
        "şablonları yeniden üretilmelidir."));
    // Has a meaning only where the firm has more than one rule file, so it starts hidden and
    // _ekstre_kural_durumu decides by _coklu_hesap.
    kural_yay_kutusu->hide();
    // The note wraps: what an apply will write and the counts it names are read whole.
    kural_notu = new b::EtiketDar(KURAL_ILK_NOTU, p);
    kural_notu->setObjectName(QStringLiteral("altbaslik"));
    kural_notu->setWordWrap(true);
    b::daraltilabilir({p});

    // Each change of the key recomputes the matches and the captions, then filters the table. Code
    // that sets the key and wants this to happen once, at the end, has to block the field's
    // signals, as _kural_panelini_ac does.
    connect(kural_anahtar, &QLineEdit::textChanged, this, [this] {
        _ekstre_kural_durumu();
        _ekstre_suz();
    });
    connect(kural_hedef, &QPushButton::clicked, this, &EkranSonuc::_ekstre_kural_hesap_sec);
    connect(kural_kapat, &QPushButton::clicked, this, &EkranSonuc::_kural_panelini_kapat);
    connect(kural_eslesen_ata, &QPushButton::clicked, this, [this] { _ekstre_eslesenlere_ata(); });
    connect(kural_uygula, &QPushButton::clicked, this, &EkranSonuc::_ekstre_uygula);
    return p;
}

// Writes the target button's caption, cut to the room the button has now. The full text goes into
// the property first, so that it stays available however short the visible caption becomes.
void EkranSonuc::_kural_hedef_yaz(const QString& metin) {
    kural_hedef->setProperty("tam_metin", metin);
    QStyleOptionButton o;
    // The style is asked for the contents rectangle because a button's borders and padding differ
    // between styles; its plain width would promise more text than fits.
    o.initFrom(kural_hedef);
    const int ic = kural_hedef->style()->subElementRect(QStyle::SE_PushButtonContents, &o, kural_hedef).width();
    // Four pixels are held back, and the result is kept from going below zero: a button not yet
    // laid out may offer less than that. With 120 pixels of contents the text is cut at 116.
    const QString gorunen = kural_hedef->fontMetrics().elidedText(metin, Qt::ElideRight, std::max(0, ic - 4));
    if (kural_hedef->text() != gorunen) kural_hedef->setText(gorunen);
    // The tooltip repeats the full account text only when the caption was cut; otherwise the plain
    // hint is enough.
    kural_hedef->setToolTip(gorunen == metin ? HEDEF_IPUCU : metin + QStringLiteral("\n\n") + HEDEF_IPUCU);
}

// Picks one of six arrangements by comparing the width each row would need with the panel's inside
// width, and moves the widgets only when the choice differs from the last one. It must run again
// after any change to a caption, to a button's visibility or to the count, since these change the
// widths.
void EkranSonuc::_kural_satirlarini_diz() {
    // The panel's width is its page's inside width, also while the panel is hidden.
    const QWidget* sayfa = ekstre_kural_paneli ? ekstre_kural_paneli->parentWidget() : nullptr;
    // Starts from the page's width and takes off the side margins of the page's layout and of the
    // panel's own. The panel's are 10 on each side, so a page 900 wide without margins leaves 880.
    // Before the page has a width, _BOS_GENISLIK stands in.
    int en = sayfa && sayfa->width() > 0 ? sayfa->width() : _BOS_GENISLIK;
    if (const QLayout* y = sayfa ? sayfa->layout() : nullptr) en -= y->contentsMargins().left() + y->contentsMargins().right();
    if (const QLayout* y = sayfa ? ekstre_kural_paneli->layout() : nullptr)
        en -= y->contentsMargins().left() + y->contentsMargins().right();
    const int bosluk = kural_satirlari.first()->spacing();
    // The counter is a count: it keeps its whole text, and where the key's row cannot hold it
    // it moves down beside the note.
    const int sayac = kural_sayac->fontMetrics().horizontalAdvance(kural_sayac->tamMetin()) +
                      kural_sayac->contentsMargins().left() + kural_sayac->contentsMargins().right() + 4;
    // Set only when the width really differs, so a call that changes nothing does not disturb the
    // layout.
    if (kural_sayac->width() != sayac || kural_sayac->minimumWidth() != sayac) kural_sayac->setFixedWidth(sayac);
    // Widths as the rows need them: the fields and the note at their least, the counter at its
    // whole text, the others as they ask.
    const auto genislik = [&](const QList<QWidget*>& ogeler) {
        int t = 0;
        for (QWidget* w : ogeler) {
            // Hidden buttons and the hidden check box take no room. The note and the counter are
            // counted even while hidden, so the arrangement does not depend on whether they are
            // being shown at the moment.
            if (w->isHidden() && w != kural_notu && w != kural_sayac) continue;
            if (w == kural_anahtar || w == kural_hedef || w == kural_notu) t += _KURAL_ALAN_EN_AZ;
            else if (w == kural_sayac) t += sayac;
            else t += w->sizeHint().width();
            t += bosluk;
        }
        return t;
    };
    const QList<QWidget*> anahtar{kural_anahtar_etiketi, kural_anahtar, kural_sayac};
    const QList<QWidget*> hedef{kural_hedef_etiketi, kural_hedef};
    const QList<QWidget*> dugmeler{kural_kapat, kural_eslesen_ata, kural_uygula};
    const QList<QWidget*> not_{kural_yay_kutusu, kural_notu};
    const QList<QWidget*> hedef_kutu = hedef + QList<QWidget*>{kural_yay_kutusu};
    const QList<QWidget*> not_dugmeler = QList<QWidget*>{kural_notu} + dugmeler;
    // 0: one row for key, target and buttons, the note below; 1: key and target, below them
    // the note beside the buttons; 2: key, target with the buttons, the note; 5: once the
    // note keeps one line for the table's rows, key, target with the check box, the note
    // beside the buttons (three rows where the buttons and the check box do not share one);
    // 3: key, target, buttons and note a row each, the counter beside the note when the key's
    // row cannot hold it (the buttons' captions carry counts and a code: they are never
    // squeezed).
    int duzen = 3;
    // The tests run from the fewest rows to the most, and the first that fits wins. Swapping them
    // would give a wide panel more rows than it needs. What is left over is 3, or 4 when even the
    // key's own row with its counter is too wide.
    if (genislik(anahtar + hedef + dugmeler) <= en) duzen = 0;
    else if (genislik(anahtar + hedef) <= en && genislik(not_ + dugmeler) <= en) duzen = 1;
    else if (genislik(anahtar) <= en && genislik(hedef + dugmeler) <= en) duzen = 2;
    else if (!kural_notu->wordWrap() && genislik(anahtar) <= en && genislik(hedef_kutu) <= en && genislik(not_dugmeler) <= en)
        duzen = 5;
    else if (genislik(anahtar) > en) duzen = 4;
    // With the same arrangement the widgets stay where they are. A button that was merely shown,
    // hidden or renamed needs no move, because a box layout gives no room to hidden widgets and
    // asks for new size hints itself.
    if (duzen == _kural_duzeni) return;
    _kural_duzeni = duzen;
    QList<QList<QWidget*>> satirlar;
    // Each entry has four lists, one per row, and unused rows stay as empty lists. The note's row
    // is index 3 throughout, so it remains at the bottom whichever arrangement is chosen.
    if (duzen == 0) satirlar = {anahtar + hedef + dugmeler, {}, {}, not_};
    else if (duzen == 1) satirlar = {anahtar + hedef, {}, {}, not_ + dugmeler};
    else if (duzen == 2) satirlar = {anahtar, hedef + dugmeler, {}, not_};
    else if (duzen == 3) satirlar = {anahtar, hedef, dugmeler, not_};
    else if (duzen == 5) satirlar = {anahtar, hedef_kutu, {}, not_dugmeler};
    else satirlar = {{kural_anahtar_etiketi, kural_anahtar}, hedef, dugmeler, QList<QWidget*>{kural_sayac} + not_};
    // All rows are emptied before any is filled, so no widget is listed in two rows at once.
    // Deleting a layout item frees only the item, or the stretch; the widget behind it belongs to
    // the panel and lives on.
    for (QHBoxLayout* satir : std::as_const(kural_satirlari))
        while (QLayoutItem* o = satir->takeAt(0)) delete o;
    for (int i = 0; i < satirlar.size(); ++i) {
        // A row of buttons alone stands at the right, as beside the note.
        if (satirlar[i] == dugmeler) kural_satirlari[i]->addStretch(1);
        for (QWidget* w : std::as_const(satirlar[i])) {
            // Key field, target button and note share the spare width; the others keep the size
            // they ask for, since captions and counts must not be cut.
            const bool esner = w == kural_anahtar || w == kural_hedef || w == kural_notu;
            kural_satirlari[i]->addWidget(w, esner ? 1 : 0);
        }
    }
}

// ---- Opening and closing ----

void EkranSonuc::_kural_panelini_ac(const QString& anahtar) {
    // Opens the panel, or refreshes it when it is already open, optionally with a key taken from a
    // description. An empty key leaves the text in the field as it is. On a statement that cannot
    // be edited nothing happens.
    if (!_ekstre_duzenlenebilir()) return;
    const bool kapaliydi = ekstre_kural_paneli->isHidden();
    ekstre_kural_paneli->show();
    _kural_satirlarini_diz();
    // What gives way while a rule is written differs: the levels are taken anew.
    if (kapaliydi) _yer_bastan();
    else _yer_duzeyini_uygula(_yer_duzeyi);
    if (!anahtar.isEmpty()) {
        // Blocked so that the state and the filter are not run from textChanged as well; both
        // follow below once, and they have to be called there anyway because the key may be
        // unchanged or not given.
        const QSignalBlocker sus(kural_anahtar);
        kural_anahtar->setText(anahtar);
    }
    kural_anahtar->setFocus();
    _ekstre_kural_durumu();
    _ekstre_suz();
}

void EkranSonuc::_kural_panelini_ac_kapa() {
    if (ekstre_kural_paneli->isHidden()) _kural_panelini_ac();
    else _kural_panelini_kapat();
}

void EkranSonuc::_kural_panelini_kapat() {
    // Remembered before hiding, because the method can also be called on a closed panel. In that
    // case it still resets the key, the account and the stored success text, but skips taking the
    // levels anew and filtering the table again.
    const bool acikti = !ekstre_kural_paneli->isHidden();
    ekstre_kural_paneli->hide();
    if (acikti) _yer_bastan();
    else _yer_duzeyini_uygula(_yer_duzeyi);
    {
        // The clearing must stay silent: the handler would compute the state from an account
        // choice that is dropped only in the next statements.
        const QSignalBlocker sus(kural_anahtar);
        kural_anahtar->clear();
    }
    ekstre_kural_secim = {};
    _kural_hedef_yaz(dn::_HESAP_SEC_METNI);
    _kural_son.clear();
    _ekstre_kural_hedefi = 0;
    if (acikti) _ekstre_suz();
}

void EkranSonuc::ekstre_kural_hesap_ata(const QString& kod, const QString& ad) {
    // Keeps the account as a pair of code and name and redraws. An empty code means that no
    // account is chosen, which is the test used throughout the panel.
    ekstre_kural_secim = {kod, ad};
    _ekstre_kural_durumu();
}

void EkranSonuc::_ekstre_kural_hesap_sec() {
    if (!_ekstre_duzenlenebilir()) return;
    const QString anahtar = kural_anahtar->text().trimmed();
    // The dialog gets the whole list of plan choices and, as its last argument, the accounts from
    // _sik_hesaplar; its sentence names the key if there is one. The target changes only when the
    // dialog was accepted, kaldir is not set and a code came back, so cancelling keeps the earlier
    // choice.
    dn::HesapSecDiyalogu d(secici_listesi(sonuc->plan_secenekleri), {}, this, {}, false,
                           anahtar.isEmpty()
                               ? QStringLiteral("Kuralın hedef hesabı (anahtarla eşleşen hareketler bu hesaba yazılacak)")
                               : QStringLiteral("Kuralın hedef hesabı — anahtar: “%1”").arg(anahtar),
                           QStringLiteral("Bu Hesabı Seç"), secici_listesi(_sik_hesaplar()));
    d.setWindowTitle(QStringLiteral("Hedef hesap seç"));
    if (modal::ac(d) == QDialog::Accepted && !d.kaldir && !d.secim.first.isEmpty())
        ekstre_kural_hesap_ata(d.secim.first, d.secim.second);
}

QString EkranSonuc::_ekstre_kural_yolu() const {
    // The path stored with the result wins over the one derived from its directory. An empty
    // return means that there is no result or no rule file known; callers test for it before they
    // read or write.
    if (!sonuc) return {};
    if (!sonuc->kural_yolu.isEmpty()) return sonuc->kural_yolu;
    return on::ana_kural_yolu(sonuc->dizin);
}

// ---- Matching and state ----

std::pair<QList<int>, QList<int>> EkranSonuc::_ekstre_eslesenler() const {
    // P collects the matching rows that still wait for an account, D those that already have one,
    // both as ascending row indexes into the listing. Rows with a skip reason are in neither.
    QList<int> P, D;
    if (!sonuc) return {P, D};
    // The key goes through arama_anahtari and is looked up in the row texts held in _ekstre_katli,
    // so the comparison does not run on the text as typed.
    const QString k = cekirdek::firma::arama_anahtari(kural_anahtar->text().trimmed());
    // The length is measured after that conversion, so "en az 3 karakter" refers to the converted
    // key. The row texts must also run parallel to the listing; when the sizes differ nothing
    // matches, rather than indexing past the end or pairing a row with another row's text.
    if (k.size() < 3 || _ekstre_katli.size() != sonuc->ekstre_dokumu.size()) return {P, D};
    for (int r = 0; r < sonuc->ekstre_dokumu.size(); ++r) {
        const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        if (!s.atlandi.isEmpty() || !_ekstre_katli[r].contains(k)) continue;
        (s.bekleyen ? P : D) << r;
    }
    return {P, D};
}

QList<int> EkranSonuc::_ekstre_kurallardan(const QList<int>& satirlar) const {
    // Returns the distinct rule numbers behind the given rows, in ascending order. Rows without a
    // rule number give nothing: rows decided by K7, K3, K7 and a learned match yield 3 and 7.
    QList<int> l;
    if (!sonuc) return l;
    for (int r : satirlar) {
        const int n = kural_no(sonuc->ekstre_dokumu[r].kural);
        if (n > 0 && !l.contains(n)) l << n;
    }
    std::sort(l.begin(), l.end());
    return l;
}

// The single place that turns key, matches and account into captions, enabled buttons, guide steps
// and note. It overwrites the note each time, so a method that wants to leave its own message
// there must write it after calling this one.
void EkranSonuc::_ekstre_kural_durumu() {
    if (!_ekstre_kuruldu || !_ekstre_duzenlenebilir()) {
        kural_uygula->setEnabled(false);
        return;
    }
    const auto [P, D] = _ekstre_eslesenler();
    const QString& kod = ekstre_kural_secim.first;
    _kural_hedef_yaz(kod.isEmpty() ? dn::_HESAP_SEC_METNI : kod + QStringLiteral("  ") + ekstre_kural_secim.second);
    const bool kullanilir = cekirdek::firma::arama_anahtari(kural_anahtar->text().trimmed()).size() >= 3;
    if (!kullanilir) {
        kural_sayac->setText(QStringLiteral("en az 3 karakter"));
    } else {
        // The last success text is dropped only once a new usable key is there. With the field
        // emptied after an apply it survives and is shown in place of the steps.
        _kural_son.clear();
        kural_sayac->setText(QStringLiteral("%1 satır eşleşti · %2 bekleyen ('—') · %3 zaten bir hesapta")
                                 .arg(QString::number(P.size() + D.size()), QString::number(P.size()),
                                      QString::number(D.size())));
    }
    const QList<int> R = kullanilir && !D.isEmpty() ? _ekstre_kurallardan(D) : QList<int>();
    // Retargeting is offered only when no matching row is waiting and the matches that carry a
    // rule number share a single one. Example: no waiting row, three rows from K7 and two from
    // learned matches give R = {7}, so the target is rule 7. One waiting row would make it 0, and
    // a new rule is added instead.
    _ekstre_kural_hedefi = kullanilir && P.isEmpty() && R.size() == 1 ? R.first() : 0;
    // Ready needs an account plus something to act on: either waiting rows for a new rule or one
    // rule to retarget.
    const bool hazir = !kod.isEmpty() && (!P.isEmpty() || _ekstre_kural_hedefi);
    kural_uygula->setEnabled(hazir);
    kural_eslesen_ata->setVisible(!kod.isEmpty() && !D.isEmpty());
    // Assigning covers both groups, waiting or not, so its count is the sum, while the count on
    // "Uygula" is the waiting rows alone.
    kural_eslesen_ata->setText(QStringLiteral("Eşleşen %1 Satıra Ata").arg(P.size() + D.size()));
    _kural_adimlarini_yaz(kullanilir, int(P.size()), int(D.size()), kod, hazir);
    kural_yay_kutusu->setVisible(_coklu_hesap());
    // Rows the one rule decided: only they move with its target.
    int guncellenen = 0;
    // In the example of three rows from K7 and two learned ones this counts 3, the rows
    // _ekstre_kurali_guncelle will really change. The number is used only when there is a rule to
    // retarget.
    for (int r : D)
        if (kural_no(sonuc->ekstre_dokumu[r].kural) == _ekstre_kural_hedefi) ++guncellenen;
    if (hazir && _ekstre_kural_hedefi)
        kural_uygula->setText(QStringLiteral("K%1 Kuralını Güncelle (%2) → %3")
                                  .arg(QString::number(_ekstre_kural_hedefi), QString::number(guncellenen), kod));
    else if (hazir) kural_uygula->setText(QStringLiteral("Uygula (%1) → %2").arg(QString::number(P.size()), kod));
    else kural_uygula->setText(QStringLiteral("Uygula"));

    // The branches are tested in order and lean on the ones before. The ready cases and the
    // missing key come first, then the four without waiting rows by the number of rules behind the
    // matches; what reaches the last one has waiting rows and lacks only the account.
    QString n;
    if (hazir && _ekstre_kural_hedefi)
        n = QStringLiteral("HAZIR — K%1 kuralının hedefi %2 yapılacak; bu kurala düşen %3 hareket yeni hesaba geçecek. "
                           "Kuralın SIRASI korunur.")
                .arg(QString::number(_ekstre_kural_hedefi), kod, QString::number(guncellenen));
    else if (hazir)
        n = QStringLiteral("HAZIR — Uygula: %1 bekleyen harekete %2 yazılacak, kural dosyanın SONUNA eklenecek.")
                .arg(QString::number(P.size()), kod);
    else if (!kullanilir)
        n = QStringLiteral("Uygula için ÖNCE anahtar gerekli: açıklamaya çift tıklayıp parçayı seçin, 'Seçileni Anahtar "
                           "Yap' deyin (ya da buraya yapıştırın, en az 3 karakter).");
    else if (P.isEmpty() && !D.isEmpty() && R.isEmpty())
        n = QStringLiteral("Eşleşen %1 satırın hepsi zaten bir hesapta (cari · hafıza · virman · başka kural). Yeni kural "
                           "listenin SONUNA eklendiği için onları değiştirmez. Hepsini başka hesaba almak için hedef "
                           "hesabı seçip 'Eşleşen %1 Satıra Ata' deyin, sonra 'Kaydet ve Hafızaya Al'.")
                .arg(D.size());
    else if (P.isEmpty() && !D.isEmpty() && R.size() > 1) {
        QStringList k;
        for (int x : R) k << QString::number(x);
        n = QStringLiteral("Bu anahtarla eşleşen %1 satır BİRDEN ÇOK kuraldan geliyor (K%2) — hangisini değiştireceğinizi "
                           "program seçemez. 'Kurallar…' editöründen düzenleyin.")
                .arg(QString::number(D.size()), k.join(QStringLiteral(", K")));
    } else if (P.isEmpty() && !D.isEmpty() && R.size() == 1)
        n = QStringLiteral("Bekleyen yok — eşleşen %1 satır K%2 kuralından geliyor. Hesap seçerseniz o kuralın hedefini "
                           "değiştirebilirsiniz.")
                .arg(QString::number(D.size()), QString::number(R.first()));
    else if (P.isEmpty() && D.isEmpty())
        n = QStringLiteral("Bu anahtar bekleyen ('—') hiçbir hareketle eşleşmiyor — kural etkisiz olur. Anahtarı kısaltmayı "
                           "deneyin.");
    else
        n = QStringLiteral("Anahtar hazır (%1 eşleşme) — şimdi 'Hedef hesap' düğmesine basıp hesabı seçin (kod ya da adla "
                           "arayın).")
                .arg(P.size());
    kural_notu->setText(n);
    // Buttons shown, hidden or renamed and a new count change what fits side by side.
    _kural_satirlarini_diz();
}

void EkranSonuc::_kural_adimlarini_yaz(bool anahtar_var, int bek, int kur, const QString& kod, bool hazir) {
    // With no usable key and a stored success text, that text takes the place of the guide. This
    // is how the outcome stays readable after the key was cleared, until the next usable key is
    // typed.
    if (!_kural_son.isEmpty() && !anahtar_var) {
        QString t = _kural_son;
        // The text contains the user's key and goes into a rich text label, where a "<" would
        // otherwise begin a tag.
        t.replace(u'<', QStringLiteral("&lt;"));
        kural_adimlar->setText(QStringLiteral("<span style=\"color:#1a7f37; font-weight:600\">%1</span>").arg(t));
        // When the guide line is hidden its text is still reachable as the panel's tooltip.
        if (kural_adimlar->isHidden()) ekstre_kural_paneli->setToolTip(kural_adimlar->text());
        return;
    }
    const int N = bek + kur;
    const bool bir = anahtar_var && N > 0;
    QStringList s;
    // The first unfinished step is marked as current. Five matches, two of them waiting, and no
    // account give step 1 done, step 2 current and steps 3 and 4 waiting. A usable key without any
    // match leaves step 1 current.
    s << adim(bir ? QStringLiteral("bitti") : QStringLiteral("sirada"), 1,
              anahtar_var ? QStringLiteral("Anahtar: %1 satır eşleşti (%2 bekleyen)").arg(QString::number(N), QString::number(bek))
                          : QStringLiteral("Anahtar yazın (tablo süzülür)"));
    s << adim(!kod.isEmpty() ? QStringLiteral("bitti") : bir ? QStringLiteral("sirada") : QStringLiteral("bekliyor"), 2,
              !kod.isEmpty() ? QStringLiteral("Hedef: %1").arg(kod) : QStringLiteral("Hedef hesap seçin"));
    s << adim(hazir || (!kod.isEmpty() && kur > 0) ? QStringLiteral("sirada") : QStringLiteral("bekliyor"), 3,
              bek > 0 || kur == 0 ? QStringLiteral("Uygula (kurala yaz)") : QStringLiteral("Eşleşenlere Ata (hafızaya)"));
    s << adim(QStringLiteral("bekliyor"), 4, QStringLiteral("Kalıcı: kural dosyası / 'Kaydet ve Hafızaya Al'"));
    kural_adimlar->setText(s.join(QStringLiteral("  →  ")));
    if (kural_adimlar->isHidden()) ekstre_kural_paneli->setToolTip(kural_adimlar->text());
}

bool EkranSonuc::_coklu_hesap() const {
    const QString yol = _ekstre_kural_yolu();
    if (yol.isEmpty()) return false;
    // A failure to list the files counts as a single account. Only the offer to spread a rule
    // depends on the answer, so it is withheld without a message; this also runs while the user is
    // typing.
    try {
        return kd::firma_kural_dosyalari(yol).size() > 1;
    } catch (...) {
        return false;
    }
}

// ---- Writing ----

void EkranSonuc::_ekstre_uygula() {
    // The matches are computed afresh from the current key, and code, name and key are copied. The
    // copies are still needed for the messages after the field has been cleared further down.
    const auto [P, D] = _ekstre_eslesenler();
    const auto [kod, ad] = ekstre_kural_secim;
    const QString anahtar = kural_anahtar->text().trimmed();
    const QString yol = _ekstre_kural_yolu();
    if (kod.isEmpty() || yol.isEmpty()) return;
    // No row waits and one rule is behind the matches: its target is changed in place. A new rule
    // would stand behind it and never be reached by these rows, because the first match wins.
    if (_ekstre_kural_hedefi && P.isEmpty()) {
        _ekstre_kurali_guncelle(_ekstre_kural_hedefi, D, kod, ad, yol);
        return;
    }
    if (P.isEmpty() || anahtar.isEmpty()) return;
    int n = 0;
    // The file is written before any row is touched. If it fails the method leaves here, and
    // listing and rule file still agree.
    try {
        // Lives only inside the try block, so it is already gone when the catch block opens its
        // message.
        const b::bekleme_imleci imlec;
        n = kd::kural_ekle(yol, QStringLiteral("icerir"), {anahtar}, kod, ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Kural eklenemedi"), cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    const QString no = QString::number(n);
    const on::KararNotu notu = on::karar_notu(QStringLiteral("K%1 bu oturumda eklendi (%2)").arg(no, anahtar));
    // Gives the waiting rows the outcome of the new rule without running the whole statement
    // again. The rule text begins with "K" and the number, the form kural_no reads, so these rows
    // count as that rule's in later matches. Rows that already had an account are left alone.
    for (int r : P) {
        EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        _ekstre_asillar.remove(r);
        s.bekleyen = false;
        s.hesap = kod;
        s.hesap_adi = ad;
        s.kural = QStringLiteral("K%1 (bu oturumda eklendi: %2)").arg(no, anahtar);
        s.notlar = notu.metin;
        s.not_turu = notu.tur;
        s.not_ipucu = notu.ipucu;
        _ekstre_gecici_onayli.remove(r);
        _ekstre_satiri_ciz(r);
    }
    // The index behind _izler depends on which accounts the rows carry; after the change it is
    // emptied so that old assignments are not consulted.
    _iz_dizini.bosalt();
    // Tried only after the account's own file has the rule. Whatever comes of it, the rule stays,
    // and the outcome is just a sentence added to the note.
    const QString yayilma = _kurali_yaymayi_dene(yol, n);
    _ekstre_kurallari_tazele();
    _ekstre_ozet_yaz();
    _ekstre_gecici_durumu();
    _bekleyenleri_tazele();
    // Clearing fires textChanged, which redraws the state and lifts the filter.
    kural_anahtar->clear();
    _kural_son = QStringLiteral("✔ UYGULANDI — “%1” → %2 · %3 hareket bu hesaba geçti · K%4 olarak KURALLARA YAZILDI "
                                "(kalıcı: sonraki ekstrelerde kendiliğinden uygulanır) · Hesap Özeti'nde kural altında "
                                "izlenir · fiş için '%5'.")
                     .arg(anahtar, kod, QString::number(P.size()), no, uret_dugme_metni());
    // Called again now that the success text is stored, so the guide line shows it. The note has
    // to be set after this call, which writes its own text there.
    _ekstre_kural_durumu();
    kural_notu->setText(QStringLiteral("Kural eklendi: %1 → %2 %3 (%4 hareket). Kurallar sekmesine işlendi; fiş şablonu "
                                       "için '%5'.%6")
                            .arg(anahtar, kod, ad, QString::number(P.size()), uret_dugme_metni(), yayilma));
    // The statement's note says what the rule did, in place of what an earlier step left there.
    ekstre_notu->setText(QStringLiteral("K%1 kuralı (“%2”) %3 satırı %4 hesabına aldı — kurallara yazıldı; fiş için '%5'.")
                             .arg(no, anahtar, QString::number(P.size()), kod, uret_dugme_metni()));
    tazeligi_tazele();
    Q_EMIT degisti();
}

void EkranSonuc::_ekstre_kurali_guncelle(int sira, const QList<int>& satirlar, const QString& kod, const QString& ad,
                                         const QString& yol) {
    // Changes the target of an existing rule and leaves its place alone. As with a new rule, the
    // file comes first and a failure returns before the rows change.
    try {
        const b::bekleme_imleci imlec;
        // The two optional arguments stay empty; only the account's code and name are handed over.
        kd::kural_guncelle(yol, sira, std::nullopt, std::nullopt, kod, ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Kural güncellenemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    const QString no = QString::number(sira);
    const on::KararNotu notu = on::karar_notu(QStringLiteral("K%1 hedefi bu oturumda güncellendi").arg(no));
    int n = 0;
    for (int r : satirlar) {
        // The list passed in holds every matching row that has an account, so the rule number
        // decides which of them follow the new target.
        EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        // Rows a learned match or another source decided are not the rule's.
        if (kural_no(s.kural) != sira) continue;
        ++n;
        _ekstre_asillar.remove(r);
        s.hesap = kod;
        s.hesap_adi = ad;
        s.kural = QStringLiteral("K%1 (bu oturumda güncellendi)").arg(no);
        s.notlar = notu.metin;
        s.not_turu = notu.tur;
        s.not_ipucu = notu.ipucu;
        _ekstre_satiri_ciz(r);
    }
    _iz_dizini.bosalt();
    const QString yayilma = _kurali_yaymayi_dene(yol, sira);
    _ekstre_kurallari_tazele();
    _ekstre_kural_durumu();
    // The key stays, so the refresh above would hide the success text: it is drawn after it.
    _kural_son = QStringLiteral("✔ UYGULANDI — K%1 kuralının hedefi %2 oldu · %3 hareket geçti · kural dosyasına YAZILDI "
                                "(kalıcı).")
                     .arg(no, kod, QString::number(n));
    // Passing false for the key forces the branch that shows the success text, although the field
    // still holds a usable key.
    _kural_adimlarini_yaz(false, 0, 0, kod, false);
    kural_notu->setText(QStringLiteral("K%1 güncellendi: %2 hareket artık %3 hesabına yazılacak. Sırası korundu; fiş "
                                       "şablonu için '%4'.%5")
                            .arg(no, QString::number(n), kod, uret_dugme_metni(), yayilma));
    ekstre_notu->setText(QStringLiteral("K%1 kuralının hedefi %2 oldu — %3 satır bu hesaba geçti; fiş için '%4'.")
                             .arg(no, kod, QString::number(n), uret_dugme_metni()));
    tazeligi_tazele();
    Q_EMIT degisti();
}

// Turns the matches into decisions per fingerprint instead of writing a rule. Returns the number
// of distinct fingerprints, not of rows, and 0 when nothing can be assigned.
int EkranSonuc::_ekstre_eslesenlere_ata() {
    if (!_ekstre_duzenlenebilir() || ekstre_kural_secim.first.isEmpty()) return 0;
    const auto [P, D] = _ekstre_eslesenler();
    if (P.isEmpty() && D.isEmpty()) return 0;
    QStringList piler;
    QSet<QString> alinan;
    int izli = 0, izsiz = 0;
    const IzDizini& izler = _izler();
    for (const QList<int>* l : {&P, &D})
        for (int r : *l) {
            const QString& pi = sonuc->ekstre_dokumu[r].pi;
            // A row is passed over when it has no fingerprint, or when its fingerprint is one the
            // index reports as belonging to several accounts; one decision would then move rows of
            // the others too.
            if (pi.isEmpty() || izler.cok_hesapli(pi)) {
                ++izsiz;
                continue;
            }
            ++izli;
            // One decision covers all rows with the same fingerprint, so each is taken once, in
            // order of first appearance. Five rows with two fingerprints are reported as 5 rows
            // and 2 groups.
            if (!alinan.contains(pi)) {
                alinan << pi;
                piler << pi;
            }
        }
    const auto [kod, ad] = ekstre_kural_secim;
    // The decisions are written only after the loop over the rows is finished, since that loop
    // reads the index and the rows which a decision may change.
    for (const QString& pi : std::as_const(piler)) _pi_kararini_yaz(pi, kod, ad);
    if (!piler.isEmpty()) _kararlardan_sonra();
    _kural_son = QStringLiteral("✔ %1 satır (%2 grup) %3 hesabına ATANDI — henüz KALICI DEĞİL: 'Kaydet ve Hafızaya Al' "
                                "deyince öğrenilir.%4")
                     .arg(QString::number(izli), QString::number(piler.size()), kod,
                          izsiz ? QStringLiteral("  %1 satırın açıklama çekirdeği boş, atlandı.").arg(izsiz) : QString());
    const QString son = _kural_son;
    kural_anahtar->clear();
    _kural_son = son;
    _ekstre_kural_durumu();
    kural_notu->setText(_kural_son);
    return int(piler.size());
}

QString EkranSonuc::_kurali_yaymayi_dene(const QString& yol, int sira) {
    // Returns the sentence to append to the caller's note, with a leading space, or nothing when
    // spreading was not asked for. An exception ends up in the sentence too: the rule is already
    // in the account's own file, so the caller carries on as after a success.
    if (!_coklu_hesap() || !kural_yay_kutusu->isChecked()) return {};
    try {
        const kd::Yayilma Y = kd::kural_yay(yol, sira);
        if (Y.toplam() == 0) return QStringLiteral(" Öteki %1 hesapta zaten aynı hedefle vardı.").arg(Y.hedef_sayisi);
        return QStringLiteral(" %1 — öteki %2 hesapta da geçerli, onların şablonlarını da yeniden üretin.")
            .arg(Y.metin(), QString::number(Y.hedef_sayisi));
    } catch (...) {
        return QStringLiteral(" ⚠ Öteki hesaplara yayılamadı: %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
    }
}

} // namespace arayuz::ekran_sonuc
