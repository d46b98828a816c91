PROCEDURE Lab_GetResultNormalRange(:RequestNum);

SELECT * FROM tbLabResultNormalRange WHERE RequestNum = :RequestNum;
