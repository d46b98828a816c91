PROCEDURE Lab_GetResultGramStain(:RequestNum);

SELECT * FROM tbLabResultGramStain WHERE RequestNum = :RequestNum;
