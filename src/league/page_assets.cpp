#include "league/page_assets.h"

namespace kolvari::league {

const std::string_view kPageStyle = R"css(
:root{color-scheme:light dark;--bg:#fff;--fg:#1b1f24;--muted:#5b6470;--line:#d5d9de;--head:#f1f3f5;--ok:#1a7f37;--okbg:#dafbe1;--rv:#8a5a00;--rvbg:#fff1c2;--fl:#b42318;--flbg:#ffe1de;--link:#0b5cad}
@media (prefers-color-scheme:dark){:root{--bg:#15181c;--fg:#e6e8eb;--muted:#9aa4af;--line:#343a42;--head:#20252b;--ok:#6fdc8c;--okbg:#113b21;--rv:#f5c451;--rvbg:#3d2f06;--fl:#ff8f85;--flbg:#4a1512;--link:#79b8ff}}
body{margin:0 auto;max-width:78rem;padding:1rem 1.5rem 3rem;background:var(--bg);color:var(--fg);font:15px/1.45 system-ui,-apple-system,"Segoe UI","DejaVu Sans",sans-serif}
h1{font-size:1.6rem;margin:.2rem 0 .6rem}h2{font-size:1.25rem;margin:2rem 0 .5rem;border-bottom:2px solid var(--line);padding-bottom:.2rem}h3,h2.sub{font-size:1rem;margin:1.2rem 0 .3rem;color:var(--muted)}h2.sub{border-bottom:0;padding-bottom:0}
a{color:var(--link)}
dl.facts{display:grid;grid-template-columns:max-content 1fr;gap:.15rem 1rem;margin:.5rem 0}dl.facts dt{color:var(--muted)}dl.facts dd{margin:0}
nav ul{display:flex;flex-wrap:wrap;gap:.3rem 1rem;padding:0;margin:.3rem 0;list-style:none}
.rules{max-width:60rem;color:var(--muted)}
table{border-collapse:collapse;margin:.4rem 0 1rem;font-variant-numeric:tabular-nums}
th,td{padding:.25rem .6rem;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
th{background:var(--head);font-weight:600;white-space:nowrap}
th.n,.board td:nth-child(-n+9):not(:nth-child(2)),.others td:nth-child(-n+9):not(:nth-child(2)),.bests td:nth-child(n+2),.runs td:nth-child(3){text-align:right}
.board td:nth-child(2),.others td:nth-child(2){white-space:nowrap}
.board td:nth-child(2):has(.char-mark),.others td:nth-child(2):has(.char-mark){white-space:normal;min-width:12rem;max-width:22rem;overflow-wrap:anywhere}
.board td:nth-child(10),.others td:nth-child(10),.failed td:first-child,.runs td:nth-child(4){max-width:22rem;overflow-wrap:anywhere;color:var(--muted);font-size:.9em}
th button{all:inherit;cursor:pointer;padding:0}th button::after{content:" \2195";color:var(--muted);font-size:.8em}
th[aria-sort=ascending] button::after{content:" \25B2"}th[aria-sort=descending] button::after{content:" \25BC"}
tr.run[data-rank="1"] td:first-child{font-weight:700}
.b{display:inline-block;padding:0 .45rem;border-radius:.7rem;font-size:.85em;font-weight:600}
.b.ok{color:var(--ok);background:var(--okbg)}.b.review{color:var(--rv);background:var(--rvbg)}.b.failed{color:var(--fl);background:var(--flbg)}
.why{display:block;font-size:.85em;color:var(--muted)}
.filter{margin:.8rem 0}.filter input{font:inherit;padding:.2rem .4rem;background:var(--bg);color:var(--fg);border:1px solid var(--line);border-radius:.3rem}
.hidden{display:none}.no-name{font-style:italic;color:var(--muted)}
.char-mark{display:inline-block;margin:0 .08em;padding:0 .15em;border:1px dotted currentColor;border-radius:.2em;font:.72em/1.25 ui-monospace,"DejaVu Sans Mono",monospace;vertical-align:.08em;white-space:nowrap}
details.fold>summary{cursor:pointer;font-weight:600;color:var(--muted);margin:1.2rem 0 .3rem}
section.track,section.racer{content-visibility:auto;contain-intrinsic-size:auto 40rem}
@media screen{body:not(.filtering) table.limited>tbody>tr:nth-child(n+251){display:none}}
button.more{font:inherit;margin:-.6rem 0 1rem;padding:.15rem .6rem;cursor:pointer}body.filtering button.more{display:none}
@media print{section.track,section.racer{content-visibility:visible}details.fold>summary,button.more{display:none}:root{--bg:#fff;--fg:#000;--muted:#333;--line:#999;--head:#eee}body{max-width:none;padding:0;font-size:10pt}.filter,nav,th button::after{display:none}section{break-inside:avoid-page}a{color:inherit;text-decoration:none}}
)css";

// Sorting: a click on a column's button orders that table's rows by the
// column (numbers as numbers, a pair such as the breaks "3/12" by its first
// number and then its second, empty cells last), again for the reverse order;
// ties keep their order (the sort is stable); a cell whose text holds marks
// sorts by its data-sort, the name itself. Each column's keys are read from
// the cells once and kept, and the rows go back in one replaceChildren: a
// table of thousands of rows is then reordered in one DOM change.
// A table of more than 250 rows shows its first 250 (in the current order)
// until "show all" is pressed: the browser then lays out and reorders a few
// hundred rows, not thousands, and a sort stays quick; printing and a racer
// filter show every row, and without the script every row is there.
// Filtering: rows and racer sections whose racer does not hold the typed text
// are hidden, and the folded runs are opened to show the rest. Nothing is fetched, nothing is written into the page as markup.
const std::string_view kPageScript = R"js(
"use strict";
(function(){
function key(cell,num){var t=!cell?"":cell.hasAttribute("data-sort")?cell.getAttribute("data-sort"):cell.textContent.trim();if(!num)return t.toLowerCase();if(t==="")return null;
var v=t.split("/").map(function(p){return parseFloat(p.replace(/^\+/,""));});return v.some(isNaN)?null:v;}
function order(a,b){if(typeof a==="string")return a<b?-1:a>b?1:0;for(var i=0;i<a.length&&i<b.length;i++){if(a[i]!==b[i])return a[i]<b[i]?-1:1;}return a.length-b.length;}
function keysOf(table,body,col,num){var keys=table.sortKeys||(table.sortKeys=new Map());var k=keys.get(col);
if(!k){k=new Map();Array.prototype.forEach.call(body.rows,function(r){k.set(r,key(r.cells[col],num));});keys.set(col,k);}return k;}
function sortBy(th){var table=th.closest("table"),body=table.tBodies[0],col=th.cellIndex,num=th.classList.contains("n");
var dir=th.getAttribute("aria-sort")==="ascending"?-1:1;
table.querySelectorAll("th[aria-sort]").forEach(function(h){h.removeAttribute("aria-sort");});
th.setAttribute("aria-sort",dir===1?"ascending":"descending");
var k=keysOf(table,body,col,num);
var rows=Array.prototype.map.call(body.rows,function(r){return{r:r,k:k.get(r)};});
rows.sort(function(a,b){if(a.k===b.k)return 0;if(a.k===null)return 1;if(b.k===null)return -1;return order(a.k,b.k)*dir;});
body.replaceChildren.apply(body,rows.map(function(x){return x.r;}));}
document.querySelectorAll("table.sortable").forEach(function(table){var n=table.tBodies[0].rows.length;if(n<=250)return;
table.classList.add("limited");var more=document.createElement("button");more.type="button";more.className="more";
more.textContent="Showing 250 of "+n+" rows: show all";more.addEventListener("click",function(){table.classList.remove("limited");more.remove();});table.after(more);});
document.querySelectorAll("table.sortable thead th").forEach(function(th){var b=document.createElement("button");b.type="button";
while(th.firstChild)b.appendChild(th.firstChild);th.appendChild(b);b.addEventListener("click",function(){sortBy(th);});});
var box=document.getElementById("racer-filter");
if(box){box.closest(".filter").classList.remove("hidden");box.addEventListener("input",function(){var q=box.value.toLowerCase();
document.body.classList.toggle("filtering",q!=="");
if(q!=="")document.querySelectorAll("details.fold").forEach(function(d){d.open=true;});
document.querySelectorAll("tr[data-racer],section.racer").forEach(function(e){var r=e.getAttribute("data-racer").toLowerCase();e.classList.toggle("hidden",q!==""&&r.indexOf(q)<0);});});}
})();
)js";

}  // namespace kolvari::league
