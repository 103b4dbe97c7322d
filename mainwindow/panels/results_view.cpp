/*
 * Marks one table cell by cutting the HTML string at the tags around a name, without parsing it.
 */
#include "mainwindow/panels/results_view.h"

#include "core/text_utils.h"

std::string MarkFixedPlayer(const std::string& html, const std::string& name) {
  if (name.empty()) return html;
  // Positions found in this copy are used in html, so lowering must keep the length.
  const std::string lowered = LowerAscii(html);
  const size_t at = lowered.find(LowerAscii(name));
  if (at == std::string::npos) return html;
  const size_t open = html.rfind('>', at);
  const size_t close = html.find('<', at + name.size());
  const size_t from = open == std::string::npos ? 0 : open + 1;
  const size_t to = close == std::string::npos ? html.size() : close;
  return html.substr(0, from) + "<span style=\"color: red\">" + html.substr(from, to - from) + " </span>" +
         html.substr(to);
}
