// Writes the fetch range into the query window's fields tarihBas and tarihBit and reads them
// back, with whether the page function beyannameSorgula exists and the whole board text.
// arguments: start, end (DD/MM/YYYY).
try {
  var f = window.frames['frm3'];
  var d = f.document;
  var w = d.getElementById('beyanname-sorgula-window') || d.querySelector('.beyanname-sorgula-window');
  if (!w) return {hata: 'pencere yok'};
  var bas = w.querySelector('[name="tarihBas"]'), bit = w.querySelector('[name="tarihBit"]');
  var yaz = function (e, v) {
    if (!e) return;
    if (String(e.value) !== v) { e.value = v; e.dispatchEvent(new Event('change', {bubbles: true})); }
  };
  yaz(bas, arguments[0]);
  yaz(bit, arguments[1]);
  var p = d.getElementById('velon-board-inner');
  return {
    tarihBas: bas ? String(bas.value) : null,
    tarihBit: bit ? String(bit.value) : null,
    islev: typeof f.beyannameSorgula === 'function',
    pano: p ? String(p.innerText || p.textContent || '') : ''
  };
} catch (e) {
  return {hata: String(e)};
}
