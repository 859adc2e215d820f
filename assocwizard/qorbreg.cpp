/*
 * Applies the wizard's changes, registry rows for formats and INI entries for applications. Each
 * one is rebuilt from its list text, so a text that does not parse is refused.
 */
#include "qorbreg.h"
#include "qorbdata.h"
#include "qorbpath.h"
#include <string.h>

static int WriteRegistryRow(const REGISTRYROW *row)
{
  HKEY key;
  // Creates the key, or opens it when it already exists, then sets the row's value. A null value
  // is the key's default value.
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, row->key, 0, (LPSTR) "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                      &key, NULL) != ERROR_SUCCESS)
    return 0;
  LONG r = RegSetValueExA(key, row->value, 0, REG_SZ, (const BYTE *)row->data, (DWORD)strlen(row->data) + 1);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

int RegisterFormat(HWND, const char *itemText, const char *paintPath)
{
  REGISTRYROW rows[FORMAT_REGISTRY_ROWS];
  if (!GetFormatRegistryRows(itemText, paintPath, rows)) return 0;
  for (const REGISTRYROW &row : rows)
    if (!WriteRegistryRow(&row)) return 0;
  return 1;
}

int RegisterApplication(HWND, const char *itemText, const char *paintPath)
{
  APPLICATIONITEM item;
  // The INI name is checked again before it is joined to the configuration folder.
  if (ParseApplicationLine(itemText, &item) < 3 || !IsPlainFileName(item.inifile)) return 0;
  const char *ini = GetConfigPath(item.inifile);
  if (!ini[0]) return 0;
  // PaintbrushPath is written only after PaintbrushName was written.
  return WritePrivateProfileStringA(item.section, "PaintbrushName", PAINT_EXE_NAME, ini) &&
         WritePrivateProfileStringA(item.section, "PaintbrushPath", paintPath, ini);
}
