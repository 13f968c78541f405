// The table behind the results window: one row per judged question of the current or last quiz.
#pragma once

#include "quizrecord.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPixmap>

#include <map>
#include <string>

class TResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { NumberColumn, QuestionColumn, GivenColumn, RightColumn, VerdictColumn };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the main window tells of the quiz, kept in the record. The rows of a quiz that mixes
    // the kinds say each question's kind.
    void StartQuiz(bool kindsMixed = false);
    void Add(const TJudgedQuestion &judged);
    void FinishQuiz();
    const TQuizRecord &Record() const { return quiz; }

private:
    QVariant CellText(const TJudgedQuestion &judged, int column) const;
    QVariant CellDecoration(const TJudgedQuestion &judged, int column) const;
    QVariant EmblemPicture(const std::string &canton) const;
    QIcon WrongIcon() const;

    TQuizRecord quiz;
    bool kindsShown = false;
    // The coats of arms shown so far, by canton; a null picture for one that could not be read.
    mutable std::map<std::string, QPixmap> emblems;
    mutable QIcon wrongIcon;
};
