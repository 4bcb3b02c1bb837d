// The fetch state: whether the board exists, its lines {c, t}, the open requests, the visible
// download windows and the text of a visible confirmation (200 characters, else empty).
function gorunur(e) {
  var s = window.getComputedStyle(e);
  return s.display !== 'none' && s.visibility !== 'hidden' && e.getClientRects().length > 0;
}
function duz(t) { return String(t || '').replace(/\s+/g, ' ').trim(); }
try {
  var p = document.getElementById('velon-board-inner'), satirlar = [];
  if (p) for (var i = 0; i < p.children.length; i++) {
    var c = p.children[i];
    satirlar.push({c: String(typeof c.className === 'string' ? c.className : ''), t: duz(c.innerText || c.textContent)});
  }
  var a = 0;
  try { a = Number(window.$j && window.$j.active) || 0; } catch (e) {}
  var w = document.querySelectorAll('#indir-window-div'), n = 0;
  for (var j = 0; j < w.length; j++) if (gorunur(w[j])) n++;
  var onay = '', o = document.getElementById('confirm_window');
  if (o && gorunur(o)) {
    var ic = o.querySelector('.content');
    onay = duz(ic ? (ic.innerText || ic.textContent) : '').substring(0, 200);
  }
  return {pano_var: !!p, satirlar: satirlar, aktif: a, pencere: n, onay: onay};
} catch (e) {
  return null;
}
