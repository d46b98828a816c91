PROCEDURE sp_LabLoadExamEntry(:ExamCode);

SELECT * FROM tbCoLabValues WHERE Code = :ExamCode;
