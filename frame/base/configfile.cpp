// Where the configuration file lies (its line reader and parser: configline.cpp).
#include "configfile.h"
#include "config.h"
#include "datapaths.h"
#include <string.h>

bool GetConfigFilePath(char *path, size_t size)
{
  char folder[MAX_PATH + 1];
  path[0] = 0;
  if (!COMMONGetConfigDirectory(folder, MAX_PATH)) return false;
  if (strlen(folder) + strlen(ConfigFileName) >= size || strlen(folder) + strlen(ConfigFileName) > MAX_PATH)
    return false;
  strcpy(path, folder);
  strcat(path, ConfigFileName);
  return true;
}
