PROCEDURE Lab_GetResultTB(:RequestNum);

SELECT * FROM tbLabResultTB WHERE RequestNum = :RequestNum;
