-- The saved lines of one result column of a specific format.
PROCEDURE Lab_ExamEntry_GetSavedLines(:RequestNum, :ResultColumn);

SELECT LineText, Result AS Value FROM tbLabResultEntry
WHERE RequestNum = :RequestNum AND ResultColumn = :ResultColumn
ORDER BY Position;
