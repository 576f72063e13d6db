#include "GUI2/g_f_dlg.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include "GUI2/g_text.h"
#include "TK/tk_excep.h"
#include "TK/tk_fname.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

std::vector<std::wstring> split_zeros(const std::wstring& filter) {
  std::vector<std::wstring> parts;
  std::wstring::size_type start = 0;
  while (start < filter.size()) {
    std::wstring::size_type end = filter.find(L'\0', start);
    if (end == std::wstring::npos) end = filter.size();
    if (end == start) break;  // the list's closing zero
    parts.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Qt restores the view of its last file dialog, which may be the list or
// lack columns: the details always show, the size, the type and the date of
// change as wide as their texts, the name taking the rest.
void show_details(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (tree == nullptr) return;
  QHeaderView* header = tree->header();
  header->setStretchLastSection(false);
  for (int column = 0; column < header->count(); ++column) {
    header->setSectionHidden(column, false);
    header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
}

}  // namespace

std::wstring filter_from_bars(const std::wstring& bars, const std::wstring& ext) {
  std::wstring text;
  for (std::wstring::size_type i = 0; i < bars.size(); ++i) {
    if (bars.compare(i, 2, L"%s") == 0) {
      text += ext;
      ++i;
    } else {
      text += bars[i] == L'|' ? L'\0' : bars[i];
    }
  }
  text += L'\0';
  return text;
}

QStringList name_filters(const std::wstring& filter) {
  std::vector<std::wstring> parts = split_zeros(filter);
  QStringList result;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    // The dialog shows the text before the last parenthesis (HideNameFilterDetails).
    QString pattern = qs(parts[i + 1]);
    pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    result << qs(parts[i]) + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return result;
}

std::wstring add_default_ext(const std::wstring& name, const std::wstring& ext) {
  if (ext.empty() || name.find(ext) != std::wstring::npos) return name;
  return name + ext;
}

file_dialog::file_dialog(QWidget* owner, const filter_title& filter, const std::wstring& initial_path)
    : owner_(owner), filter_(filter.first), title_(filter.second) {
  if (initial_path.empty()) {
    initial_dir_ = tk_utf8_to_wstring(tk_get_module_dir());
    return;
  }
  tk_file_wname parts(initial_path);
  file_name_ = parts.name;
  initial_dir_ = parts.drive + parts.directory;
}

bool file_dialog::run(bool save) {
  QFileDialog dialog(owner_, qs(title_), qs(initial_dir_));
  dialog.setObjectName(QStringLiteral("vendrik_file_dialog"));
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                    QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters = name_filters(filter_);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDirectory(qs(initial_dir_));
  show_details(dialog);
  if (!file_name_.empty()) dialog.selectFile(qs(file_name_));
  if (dialog.exec() != QDialog::Accepted) return false;
  QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  file_name_ = chosen.front().toStdWString();
  return true;
}

bool open_file_dialog::show() { return run(false); }

save_file_dialog::save_file_dialog(QWidget* owner, const filter_title& filter, const std::wstring& initial_path,
                                   const wchar_t* default_ext)
    : file_dialog(owner, filter, initial_path) {
  if (default_ext == nullptr) throw tk_mail_assertion("g_f_dlg", 111);
  default_ext_ = default_ext[0] == L'.' ? std::wstring(default_ext) : L"." + std::wstring(default_ext);
}

bool save_file_dialog::show() {
  if (!run(true)) return false;
  file_name_ = add_default_ext(file_name_, default_ext_);
  return true;
}
