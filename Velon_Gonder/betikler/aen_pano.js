// The board's lines: the children of #velon-board-inner as {c: class name, t: text with white
// space collapsed}; with a true argument the board is emptied instead (answers true).
var p = document.getElementById('velon-board-inner');
if (arguments[0]) { if (p) p.innerHTML = ''; return true; }
var l = [];
if (p) for (var i = 0; i < p.children.length; i++) {
  var c = p.children[i];
  l.push({c: String(typeof c.className === 'string' ? c.className : ''), t: String(c.innerText || c.textContent || '').replace(/\s+/g, ' ').trim()});
}
return l;
