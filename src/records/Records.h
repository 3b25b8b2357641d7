#pragma once
// Everything the window needs from the records: load, save (with the report), the lock
// on them, the reset key.

#include "records/IoError.h"
#include "records/RecordFile.h"
#include "records/RecordsLock.h"
#include "records/RecordsReset.h"
#include "records/Report.h"
