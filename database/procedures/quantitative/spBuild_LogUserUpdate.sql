PROCEDURE spBuild_LogUserUpdate(:UserID, :Module, :Activity);

INSERT INTO tbUserUpdateLog VALUES (:UserID, :Module, :Activity, datetime('now', 'localtime'));
