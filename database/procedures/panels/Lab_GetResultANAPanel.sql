PROCEDURE Lab_GetResultANAPanel(:RequestNum);

SELECT * FROM tbLabResultANAPanel WHERE RequestNum = :RequestNum;
