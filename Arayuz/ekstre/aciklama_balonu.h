#pragma once
// The selection balloon over one statement description: a read-only popup in which the user
// marks part of the description with the mouse and copies it or hands it to the owner's rule
// panel as the rule's search word. The statement tab and the learn window open it from their
// row menus; the caller keeps no contact with it (it deletes itself when it closes).
//
//   new AciklamaBalonu(this, satir.aciklama, nokta, genislik, kural_yazilabilir);
#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace arayuz::diyalog_oneri {

// A screen with a rule panel that a search word can open.
class KuralPaneliSahibi {
public:
    virtual ~KuralPaneliSahibi() = default;
    virtual void _kural_panelini_ac(const QString& anahtar) = 0;
};

class AciklamaBalonu : public QFrame {
    Q_OBJECT
public:
    static inline const QString IPUCU = QStringLiteral("Fareyle parça seçin — seçim yoksa metnin tamamı alınır.");
    static constexpr int YUKSEKLIK = 128;
    static constexpr int METIN_YUKSEKLIGI = 72;

    // Shows itself at once at `konum` (global), `genislik` × 128; the rule button only with
    // `kural_acik`.
    AciklamaBalonu(KuralPaneliSahibi* sahip, const QString& aciklama, const QPoint& konum, int genislik,
                   bool kural_acik);

    // The marked text, paragraph separators as blanks; the whole description when nothing is
    // marked.
    QString _secili() const;
    // The selection to the clipboard; closes.
    void _kopyala();
    // Closes; a selection that is not blank goes to the owner's rule panel, trimmed.
    void _kural();

    QPlainTextEdit* _metin;
    QPushButton* _kopyala_dugme;
    QPushButton* _kural_dugme = nullptr;

private:
    KuralPaneliSahibi* sahip_;
    // Set when the owner is a Qt object: a gone owner is not called.
    QPointer<QObject> sahip_nesnesi_;
    bool sahip_nesne_mi_ = false;
    QString aciklama_;
};

} // namespace arayuz::diyalog_oneri
