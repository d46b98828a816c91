-- Keeps the header current for the windows that send only their first one, with the finished time as its LRA time.
PROCEDURE Store_CultureHeader(:RequestNum);

EXEC Store_Header SELECT RequestNum, NULL, NULL, NULL, iif(DateFinished IS NULL, LRATime, NULL), NULL, NULL
FROM tbLabLogbook WHERE RequestNum = :RequestNum;
