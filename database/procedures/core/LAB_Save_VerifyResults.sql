PROCEDURE LAB_Save_VerifyResults(:RequestNum, :UserID);

UPDATE tbLabLogbook SET VerifyBy = :UserID, VerifyDate = datetime('now', 'localtime') WHERE RequestNum = :RequestNum;
