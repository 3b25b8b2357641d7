#pragma once
// Everything the window needs from the records: load, save (with the report), reset key.

#include "records/IoError.h"
#include "records/RecordFile.h"
#include "records/RecordsReset.h"
#include "records/Report.h"
