// The whole text of Velon's job board in the content frame; '' without a board.
var d = window.frames['frm3'].document;
var p = d.getElementById('velon-board-inner');
return p ? String(p.innerText || p.textContent || '') : '';
