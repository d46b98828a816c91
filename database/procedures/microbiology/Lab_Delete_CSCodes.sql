PROCEDURE Lab_Delete_CSCodes(:RequestNum);

DELETE FROM tbLabResultCSCodes WHERE RequestNum = :RequestNum;
