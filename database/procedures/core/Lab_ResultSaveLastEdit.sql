PROCEDURE Lab_ResultSaveLastEdit(:RequestNum, :UserID);

INSERT INTO tbLabResultEdit VALUES (:RequestNum, :UserID, datetime('now', 'localtime'));
